// The three top-five score tables under data/: one for single-player runs, one for two-player runs
// and one for every other run. Each file holds five scores, best first, and the rank of the newest
// result (0..4, or 5 when it did not enter the table).
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t ScoreRows = 5;
// Newest rank of a result that did not enter the table.
inline constexpr int32_t ScoreNotRanked = 5;

// The tables, in the order of Data::ScoreTables.
enum ScoreTableId : int32_t { OnePlayerTable, TwoPlayerTable, SharedTable };

// The table that a run of the given mode belongs to, and its file.
ScoreTableId ScoreTableOf(int32_t gameMode);
const char* ScoreFileName(int32_t gameMode);

// Reads five scores and the newest rank through the kit. Numbers that are missing or cannot be
// read leave their destination as it was, so callers fill in the defaults first.
void ReadScoreFile(const char* path, int32_t scores[ScoreRows], int32_t* newestRank);

// The exact text of a score file: each score with "%d\n", then the newest rank with "%d ".
std::string FormatScoreFile(const int32_t scores[ScoreRows], int32_t newestRank);

// Replaces the file as a whole; false (old file kept) when it cannot be written.
bool WriteScoreFile(const char* path, const int32_t scores[ScoreRows], int32_t newestRank);

// Puts a result into a table sorted best first; a tie goes above the existing score. Returns the
// row it took, or ScoreNotRanked when it is below all five (the table is then unchanged).
int32_t InsertScore(int32_t table[ScoreRows], int32_t result);

// The result of a run from the distance travelled: the first number of the run's read-out.
int32_t RunResult(double totalDistance);

// Reads the table of the mode (entries that cannot be read count as 0), inserts the result and
// writes the table back with the newest rank, all under the table's SaveLock: a result another
// game saves at the same moment is kept as well. false when the table could not be written.
bool RecordRunResult(int32_t gameMode, int32_t result);
