// A full-screen picture after a run (game over, game clear, or the special clear of challenge 8):
// it waits for a jump press, fades to black, and then goes on to the score table after a normal or
// cooperation run, or back to the menus after a challenge. One class, three instances by picture.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/SceneClass.h"

class S_GameOverClass : public SceneClass {
public:
    explicit S_GameOverClass(const char* picturePath) {
        std::strncpy(PicturePath, picturePath, sizeof PicturePath - 1);
        PicturePath[sizeof PicturePath - 1] = '\0';
    }
    void Enter() override;
    void Leave() override;
    void Update() override;
    void Draw() override;

    char PicturePath[64];
    int32_t Picture = -1;
    // Frames before a jump press counts: 60 at entry, then 0, and -1 once a press was taken.
    int32_t InputDelay = 0;
    // 255 until the press, then falling by 4 a frame; the black overlay's opacity is 255 - FadeLevel.
    int32_t FadeLevel = 255;
};
