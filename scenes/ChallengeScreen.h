// The challenge list of the menus (a grid of five columns, an icon per challenge) and its progress
// file (Data::ChallengeProgress), one flag per challenge. Clears come back from the main game as a
// negated GameMode and are recorded here when the list runs again.
#pragma once

#include <cstdint>

#include "manifest/DataManifest.h"

class S_ModeSelectClass;

inline constexpr const char* ChallengeProgressPath = Data::ChallengeProgress;

// Loads the list's pictures and reads the progress file into ChallengeCleared (part of Enter).
void LoadChallengeScreen(S_ModeSelectClass& scene);
void UpdateChallenge(S_ModeSelectClass& scene);
void DrawChallenge(const S_ModeSelectClass& scene);

// The cursor after one move on the grid: right and left wrap inside the row, up and down switch
// rows. `action` is ActRight, ActLeft, ActDown or ActUp.
int32_t MoveChallengeCursor(int32_t cursor, int32_t action);

// Saves the flags, one "%d\n" line per challenge ("1" cleared, "0" not), in challenge order,
// together with the clears already in the file (another game's among them): a clear is never
// taken back. False when the file cannot be written; the old file is then kept whole.
bool WriteChallengeProgress(const uint8_t cleared[]);
