// The title: a full-screen picture with a blinking prompt; jump by any player opens the menus.
// It stays at the bottom of the scene stack for the whole process.
#pragma once

#include <cstdint>

#include "frame/SceneClass.h"

class S_TitleClass : public SceneClass {
public:
    // Starts decoding the title's pictures while the window opens; Enter takes them.
    static void PrefetchPictures();
    void Enter() override;
    void Leave() override;
    void Update() override;
    // Advances TitleBlink.
    void Draw() override;

private:
    int32_t BackImage = -1;
    int32_t PauseImage = -1;
};

// Frame counter of the prompt, 0..119; never reset, so it runs on across visits of the title.
extern int32_t TitleBlink;

// Loads the pictures the configuration screens draw (player signs and row labels).
void LoadConfigImages();
