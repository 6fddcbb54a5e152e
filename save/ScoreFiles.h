// The three top-five score tables under data/: one for single-player runs, one for two-player runs
// and one for every other run. Each file holds five scores, best first, and the rank of the newest
// result (0..4, or 5 when it did not enter the table).
#pragma once

#include <cstdint>

inline constexpr int32_t ScoreRows = 5;
// Newest rank of a result that did not enter the table.
inline constexpr int32_t ScoreNotRanked = 5;

// File of the table that a run of the given mode belongs to.
const char* ScoreFileName(int32_t gameMode);

// Puts a result into a table sorted best first; a tie goes above the existing score. Returns the
// row it took, or ScoreNotRanked when it is below all five (the table is then unchanged).
int32_t InsertScore(int32_t table[ScoreRows], int32_t result);

// The result of the run that just ended, from the distance travelled.
int32_t RunResult(double totalDistance);

// Reads the table of the current GameMode (missing or unreadable numbers count as 0), inserts the
// result of the run that just ended with everyone out, and writes the table and the newest rank
// back. A failed write leaves the old file whole; the game goes on either way.
void ScoreUpdate();
