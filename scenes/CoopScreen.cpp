/*
 * Runs the cooperation sub-screen on the fields of the mode-select scene. Each frame, UpdateCoop
 * moves every player's choice with his own left and right, keeping a repeat wait in CoopWait and
 * the old choice in CoopPrev. It then starts the main game on any player's jump if
 * JudgeCoopChoices says ready, or goes back to the top menu on special. DrawCoop reads the same
 * three arrays to cross-fade each player's picture and to print the current verdict. Choice 0
 * means no character, and choice k shows picture k - 1.
 */
#include "scenes/CoopScreen.h"

#include "frame/ScreenWords.h"
#include "game/DataPictures.h"
#include "game/GameMode.h"
#include "game/RunModes.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"
#include "scenes/S_ModeSelectClass.h"

namespace {

constexpr int32_t RinneUnlockChallenge = 8;
constexpr int32_t CharacterPictures = Data::CooperationCharacters.Count;

// A move of more than one step is a wrap-around and counts as one step in the direction pressed.
int32_t SlideDirection(int32_t from, int32_t to) {
    // Worked with n = 5: right from 1 to 2 gives -1, and left from 2 to 1 gives 1. Left from 0 to
    // 4 gives -4, which is turned into 1, the same sign as any other left step.
    const int32_t d = from - to;
    if (d > 1) return -1;
    if (d < -1) return 1;
    return d;
}

// Choice 0, and any choice past the loaded pictures, yields -1.
int32_t CharImage(const S_ModeSelectClass& scene, int32_t choice) {
    return choice >= 1 && choice <= CharacterPictures ? scene.CharImages[choice - 1] : -1;
}

void MovePlayerChoice(S_ModeSelectClass& scene, int32_t p, int32_t n) {
    const int32_t* hold = InputState.ActionHold[p];
    if (hold[ActRight] >= 1 && scene.CoopWait[p] == 0) {
        scene.CoopPrev[p] = scene.CoopChoice[p];
        scene.CoopChoice[p] = (scene.CoopChoice[p] + 1) % n;
        scene.CoopWait[p] = MenuRepeatFrames;
    }
    // Right has already set CoopWait this frame, so when both are held only right moves.
    if (hold[ActLeft] >= 1 && scene.CoopWait[p] == 0) {
        scene.CoopPrev[p] = scene.CoopChoice[p];
        // Adding n - 1 instead of subtracting 1 keeps the value non-negative, so 0 wraps to n - 1.
        scene.CoopChoice[p] = (scene.CoopChoice[p] + n - 1) % n;
        scene.CoopWait[p] = MenuRepeatFrames;
    }
    // The countdown starts in the same frame as the move, so the first drawn frame already sees
    // wait 14.
    if (scene.CoopWait[p] > 0) --scene.CoopWait[p];
}

void DrawPlayerColumn(const S_ModeSelectClass& scene, int32_t p) {
    const int x = 185 + 90 * p;
    KitDrawImageRotated(x, 175, 0.4, 0.0, scene.PlayerSigns[p], 1, 0);
    // e runs from 0 to 15 as the ease goes from 0 to 1. So rise climbs 0 to 255 and fall drops 255
    // to 0, and both serve as alphas and, scaled to 20 px, as slide offsets. At ease 0.5: e = 7.5,
    // rise = fall = 127, and both offsets are 9 px.
    const double e = 15.0 * MenuEase(scene.CoopWait[p]);
    const int rise = static_cast<int>(17.0 * e);
    const int fall = static_cast<int>(17.0 * (15.0 - e));
    const int slideOut = static_cast<int>(rise / 255.0 * 20.0);
    const int slideIn = static_cast<int>(fall / 255.0 * 20.0);
    const int32_t choice = scene.CoopChoice[p];
    const int32_t prev = scene.CoopPrev[p];
    if (scene.CoopWait[p] > 0) {
        // The old picture fades out and slides away from the new one; the new one fades in as its
        // offset shrinks to 0.
        if (prev >= 1) {
            KitSetBlendMode(1, fall);
            KitDrawImageRotated(x + SlideDirection(prev, choice) * slideOut, 255, 2.0, 0.0,
                                CharImage(scene, prev), 1, 0);
        }
        if (choice >= 1) {
            KitSetBlendMode(1, rise);
            KitDrawImageRotated(x + SlideDirection(choice, prev) * slideIn, 255, 2.0, 0.0,
                                CharImage(scene, choice), 1, 0);
        }
    } else if (choice >= 1) {
        KitDrawImageRotated(x, 255, 2.0, 0.0, CharImage(scene, choice), 1, 0);
    }
    // Restores opaque drawing for whatever is drawn next.
    KitSetBlendMode(0, 255);
}

}  // namespace

void LoadCoopScreen(S_ModeSelectClass& scene) {
    for (int32_t i = 0; i < Data::ModeSelectPlayerSigns.Count; ++i)
        scene.PlayerSigns[i] = LoadPictureAt(Data::ModeSelectPlayerSigns, i);
    for (int32_t i = 0; i < CharacterPictures; ++i) scene.CharImages[i] = LoadPictureAt(Data::CooperationCharacters, i);
}

int32_t CoopChoiceCount(const S_ModeSelectClass& scene) {
    // Clearing challenge 8 adds a sixth choice.
    return scene.ChallengeCleared[RinneUnlockChallenge] == 1 ? 6 : 5;
}

// Zeros are skipped both as counted players and as duplicates, and a duplicate outranks too few.
// For example, {1, 0, 1, 0} counts 2 but is CoopDuplicate, while {3, 0, 0, 0} is CoopTooFew.
CoopVerdict JudgeCoopChoices(const int32_t choices[4]) {
    int32_t count = 0;
    bool duplicate = false;
    for (int32_t p = 0; p < PlayerCount; ++p) {
        if (choices[p] == 0) continue;
        ++count;
        for (int32_t q = p + 1; q < PlayerCount; ++q) duplicate = duplicate || choices[q] == choices[p];
    }
    if (duplicate) return CoopDuplicate;
    return count >= 2 ? CoopReady : CoopTooFew;
}

int32_t EncodeCoopMode(const int32_t choices[4]) {
    return CooperationCode(choices);
}

void UpdateCoop(S_ModeSelectClass& scene) {
    const int32_t n = CoopChoiceCount(scene);
    // Choices move before the jump is judged, so a move made in the same frame counts.
    for (int32_t p = 0; p < PlayerCount; ++p) MovePlayerChoice(scene, p, n);
    if (AnyPlayerAction(ActJump) == 1) {
        // A jump with any other verdict does nothing; DrawCoop already shows the reason in red.
        if (JudgeCoopChoices(scene.CoopChoice) == CoopReady) {
            GameMode = EncodeCoopMode(scene.CoopChoice);
            NextScene = SceneMainGame;
        }
    } else if (AnyPlayerAction(ActSpecial) == 1) {
        scene.ModeState = StateTopMenu;
    }
}

void DrawCoop(const S_ModeSelectClass& scene) {
    for (int32_t p = 0; p < PlayerCount; ++p) DrawPlayerColumn(scene, p);
    const int red = KitGetColor(255, 0, 0);
    const int white = KitGetColor(255, 255, 255);
    switch (JudgeCoopChoices(scene.CoopChoice)) {
        case CoopDuplicate: KitDrawFormatString(30, 350, red, "%s", Words().CoopSameCharacter); break;
        case CoopTooFew: KitDrawFormatString(30, 350, red, "%s", Words().CoopTooFew); break;
        case CoopReady: KitDrawFormatString(30, 350, white, "%s", Words().CoopReady); break;
    }
    KitDrawFormatString(30, 380, white, "%s", Words().CoopHint);
    KitDrawFormatString(30, 410, white, "%s", Words().CoopKeyboardNote);
}
