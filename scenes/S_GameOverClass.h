// Placeholder until the screens land.
#pragma once

#include <cstring>

#include "app/SceneClass.h"

class S_GameOverClass : public SceneClass {
public:
    explicit S_GameOverClass(const char* picturePath) {
        std::strncpy(PicturePath, picturePath, sizeof PicturePath - 1);
        PicturePath[sizeof PicturePath - 1] = '\0';
    }
    void Enter() override {}
    void Leave() override {}
    void Update() override {}
    void Draw() override {}

    char PicturePath[64];
};
