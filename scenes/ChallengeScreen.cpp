/*
 * Runs the challenge grid of the mode-select scene. LoadChallengeScreen fills the scene's pictures
 * and flags. UpdateChallenge moves the cursor, starts a challenge or goes back to the top menu,
 * and records a clear that arrives as a negative GameMode. DrawChallenge shows the selected
 * challenge's name and script above the icon grid.
 */
#include "scenes/ChallengeScreen.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/DataPictures.h"
#include "game/GameMode.h"
#include "game/RunModes.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"
#include "scenes/S_ModeSelectClass.h"

namespace {

constexpr int32_t GridColumns = 5;
constexpr int32_t GridRows = 3;  // the third row does not exist and is skipped
constexpr int32_t SpecialPictureChallenge = 8;

int32_t StepOnGrid(int32_t cursor, int32_t action) {
    const int32_t row = cursor / GridColumns;
    const int32_t column = cursor % GridColumns;
    switch (action) {
        // Right and left keep the row and wrap the column, e.g. cursor 4 right gives 0 and cursor
        // 5 left gives 9.
        case ActRight: return row * GridColumns + (cursor + 1) % GridColumns;
        case ActLeft: return row * GridColumns + (cursor + GridColumns - 1) % GridColumns;
        // Down and up wrap the row modulo GridRows, e.g. cursor 7 down gives 12 and cursor 2 up
        // also gives 12.
        case ActDown: return (row + 1) % GridRows * GridColumns + column;
        case ActUp: return (row + GridRows - 1) % GridRows * GridColumns + column;
        default: return cursor;
    }
}

// A clear comes back as -10000..-10009; the flag is set and saved, and the first clear of
// challenge 8 stacks its special picture.
void RecordClear(S_ModeSelectClass& scene) {
    // GameMode is made positive even when the number turns out to be out of range and nothing is
    // recorded.
    GameMode = -GameMode;
    const int32_t number = ChallengeNumber(GameMode);
    if (number < 0 || number >= ChallengeCount) return;
    // Tested before the flag is set, so only the first clear of challenge 8 plays the sound and
    // changes the scene.
    if (number == SpecialPictureChallenge && scene.ChallengeCleared[number] == 0) {
        NextScene = SceneGameClearRinne;
        KitPlaySound(scene.ClearSound, 1, 1);
    }
    scene.ChallengeCleared[number] = 1;
    WriteChallengeProgress(scene.ChallengeCleared);
}

}  // namespace

int32_t MoveChallengeCursor(int32_t cursor, int32_t action) {
    int32_t next = StepOnGrid(cursor, action);
    while (next >= ChallengeCount) next = StepOnGrid(next, action);
    return next;
}

bool WriteChallengeProgress(const uint8_t cleared[]) {
    // Another game sharing the save folder may have cleared other challenges since this one read
    // the file: its clears are kept too.
    std::array<uint8_t, ChallengeCount> clears{};
    // The lambda captures its own copy, since SaveMerged may call it again after `cleared` is
    // gone.
    std::copy(cleared, cleared + ChallengeCount, clears.begin());
    return SaveMerged(ChallengeProgressPath, [clears]() -> std::optional<std::string> {
        const int file = KitFileOpen(ChallengeProgressPath, 0);
        std::string text;
        for (int32_t k = 0; k < ChallengeCount; ++k) {
            int saved = 0;
            KitFileScan(file, "%d", &saved);
            // A line is 1 when either this game or the file has the clear, so no save takes back
            // another game's clear.
            text += clears[k] || saved != 0 ? "1\n" : "0\n";
        }
        KitFileClose(file);
        return text;
    });
}

void LoadChallengeScreen(S_ModeSelectClass& scene) {
    const int file = KitFileOpen(ChallengeProgressPath, 0);
    for (int32_t k = 0; k < ChallengeCount; ++k) {
        scene.ChallengeIcons[k] = LoadPictureAt(Data::ChallengeIcons, k);
        scene.ChallengeNames[k] = LoadPictureAt(Data::ChallengeNames, k);
        scene.ChallengeScripts[k] = LoadPictureAt(Data::ChallengeScripts, k);
        int value = 0;
        KitFileScan(file, "%d", &value);
        // Any nonzero number counts as cleared and is stored as exactly 1, the value DrawChallenge
        // tests for.
        scene.ChallengeCleared[k] = value != 0 ? 1 : 0;
    }
    KitFileClose(file);
}

void UpdateChallenge(S_ModeSelectClass& scene) {
    for (int32_t action : {ActRight, ActLeft, ActDown, ActUp}) {
        // While the wait is zero, a held direction moves once and restarts the wait, so holding
        // repeats every MenuRepeatFrames frames. Of several directions held in one frame, only the
        // first in the order right, left, down, up moves.
        if (AnyPlayerAction(action) >= 1 && scene.RepeatWait == 0) {
            scene.MenuCursor = MoveChallengeCursor(scene.MenuCursor, action);
            scene.RepeatWait = MenuRepeatFrames;
        }
    }
    if (scene.RepeatWait > 0) --scene.RepeatWait;

    // A clear being recorded takes the frame: jump and special are not read in it.
    if (IsCleared(GameMode)) {
        RecordClear(scene);
    } else if (AnyPlayerAction(ActJump) == 1) {
        GameMode = ChallengeMode(scene.MenuCursor);
        NextScene = SceneMainGame;
    } else if (AnyPlayerAction(ActSpecial) == 1) {
        scene.ModeState = StateTopMenu;
        scene.MenuCursor = 3;
    }
}

void DrawChallenge(const S_ModeSelectClass& scene) {
    const int32_t cursor = scene.MenuCursor;
    const bool cursorValid = cursor >= 0 && cursor < ChallengeCount;
    if (cursorValid) {
        KitDrawImageRotated(320, 170, 1.0, 0.0, scene.ChallengeNames[cursor], 1, 0);
        KitDrawImageRotated(320, 245, 1.0, 0.0, scene.ChallengeScripts[cursor], 1, 0);
    }
    for (int32_t k = 0; k < ChallengeCount; ++k) {
        // Icons are 85 pixels apart from (150, 330), e.g. challenge 7 sits at (320, 415).
        const int x = 150 + 85 * (k % GridColumns);
        const int y = 330 + 85 * (k / GridColumns);
        if (k == cursor) KitDrawCircle(x, y, 21, KitGetColor(255, 0, 0), 1, 1);
        if (scene.ChallengeCleared[k] == 1) KitSetDrawBright(255, 255, 150);
        KitDrawImageRotated(x, y, 1.6, 0.0, scene.ChallengeIcons[k], 1, 0);
        KitSetDrawBright(255, 255, 255);
    }
}
