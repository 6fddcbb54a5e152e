/*
 * Shows one picture after a run and fades it out. Enter arms a 60-frame input delay. Update takes
 * a jump only after that delay, and the press starts a fade of 4 per frame. Once the fade passes
 * LeaveLevel, Update picks the score table or the menus by GameMode.
 */
#include "scenes/S_GameOverClass.h"

#include "frame/Bgm.h"
#include "game/GameMode.h"
#include "game/RunModes.h"
#include "input/InputState.h"
#include "kit/Kit.h"

namespace {

constexpr int32_t InputDelayFrames = 60;
constexpr int32_t LeaveLevel = -40;  // about ten fully black frames before the next scene

}  // namespace

void S_GameOverClass::Enter() {
    Picture = KitLoadImage(PicturePath, 0);
    InputDelay = InputDelayFrames;
    FadeLevel = 255;
    StopMusic();
}

void S_GameOverClass::Leave() {}

void S_GameOverClass::Update() {
    if (AnyPlayerAction(ActJump) == 1 && InputDelay == 0) {
        // Dropping below 255 starts the fade below. InputDelay -1 then blocks further presses,
        // since the press needs it to be exactly 0.
        --FadeLevel;
        InputDelay = -1;
    }
    if (FadeLevel < 255) FadeLevel -= 4;
    if (FadeLevel <= LeaveLevel) {
        if (!IsChallenge(GameMode)) {
            NextScene = SceneScore;
            ReplaceScene = 1;
        } else {
            NextScene = SceneReturn;
            RestartMenuMusic();
        }
    }
    if (InputDelay > 0) --InputDelay;
}

void S_GameOverClass::Draw() {
    KitDrawImageRotated(320, 240, 1.0, 0.0, Picture, 1, 0);
    KitSetBlendMode(1, 255 - FadeLevel);
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
    KitSetBlendMode(0, 255);
}
