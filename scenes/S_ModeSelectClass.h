// The menus: one scene pushed on the title with six sub-screens (rotating top menu, normal mode,
// cooperation, joypad and keyboard bindings, challenge list). It writes GameMode and asks for the
// main game, and stays underneath the run so that the players come back to the same sub-screen.
#pragma once

#include <cstdint>

#include "frame/SceneClass.h"
#include "game/RunModes.h"

enum ModeStateId : int32_t {
    StateTopMenu = 0,
    StateNormalMode = 1,
    StateCooperation = 2,
    StatePadConfig = 3,
    StateChallenge = 4,
    StateKeyConfig = 5,
};

inline constexpr int32_t MenuRepeatFrames = 15;

// Eased progress 0..1 of a menu animation whose repeat wait is `wait` (15 at the start of a move,
// 0 when it is over).
double MenuEase(int32_t wait);

// Frame counter of the normal-mode arrow, 0..119; runs on across visits of the scene.
extern int32_t ArrowBlink;

// The fields are shared with the sub-screens (ChallengeScreen, CoopScreen), which are plain
// functions on this scene. Everything is set again by Enter; the covered scene keeps it during a run.
class S_ModeSelectClass : public SceneClass {
public:
    void Enter() override;
    void Leave() override;
    void Update() override;
    void Draw() override;

    int32_t MenuCursor = 0;  // top menu front item 0..3; on the challenge list the challenge 0..9
    int32_t MenuPrev = 0;
    int32_t ModeState = StateTopMenu;
    int32_t NormalChoice = 0;  // 0 one player, 1 two players
    int32_t NormalPrev = 0;
    int32_t RepeatWait = 0;  // shared by the top menu, the normal mode and the challenge list
    int32_t CoopChoice[4] = {};
    int32_t CoopWait[4] = {};
    int32_t CoopPrev[4] = {};
    uint8_t ChallengeCleared[ChallengeCount] = {};

    int32_t BackImage = -1;
    int32_t MenuItemImages[4] = {-1, -1, -1, -1};
    int32_t NormalImages[2] = {-1, -1};
    int32_t ChallengeIcons[ChallengeCount] = {};
    int32_t ChallengeScripts[ChallengeCount] = {};
    int32_t ChallengeNames[ChallengeCount] = {};
    int32_t PlayerSigns[4] = {-1, -1, -1, -1};
    int32_t CharImages[5] = {-1, -1, -1, -1, -1};
    int32_t ArrowImage = -1;
    int32_t ClearSound = -1;

private:
    void UpdateTopMenu();
    void UpdateNormalMode();
    void UpdatePadScreen();
    void UpdateKeyScreen();
    void DrawTopMenu() const;
    void DrawNormalMode() const;
};
