// The cooperation screen of the menus: each of the four players picks a character (or stays out)
// with his own left and right; two or more distinct characters start a run. The choices reach the
// main game packed into the decimal digits of GameMode, units for player 1.
#pragma once

#include <cstdint>

class S_ModeSelectClass;

// Loads the player signs and character pictures (part of Enter).
void LoadCoopScreen(S_ModeSelectClass& scene);
void UpdateCoop(S_ModeSelectClass& scene);
void DrawCoop(const S_ModeSelectClass& scene);

// 5 choices (none and four characters), 6 once challenge 8 is cleared.
int32_t CoopChoiceCount(const S_ModeSelectClass& scene);

enum CoopVerdict : int32_t {
    CoopReady = 0,
    CoopDuplicate = 1,    // a character is chosen by two players
    CoopTooFew = 2,       // fewer than two players take part
};
CoopVerdict JudgeCoopChoices(const int32_t choices[4]);

// choices[0] + 10 choices[1] + 100 choices[2] + 1000 choices[3].
int32_t EncodeCoopMode(const int32_t choices[4]);
