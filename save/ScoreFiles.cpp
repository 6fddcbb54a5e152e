/*
 * Turns a run's distance into a result, keeps it in a best-first top-five table and writes the
 * table back. RecordRunResult does the read, insert and format inside SaveMerged's merge, so the
 * file on disk is read again on every attempt. Modes 0 and 1 have their own tables, and every
 * other mode shares the third.
 */
#include "save/ScoreFiles.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "kit/Kit.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"

static_assert(std::size(Data::ScoreTables) == SharedTable + 1, "a file and a label for every table");

ScoreTableId ScoreTableOf(int32_t gameMode) {
    switch (gameMode) {
        case 0: return OnePlayerTable;
        case 1: return TwoPlayerTable;
        default: return SharedTable;
    }
}

const char* ScoreFileName(int32_t gameMode) { return Data::ScoreTables[ScoreTableOf(gameMode)].Path; }

void ReadScoreFile(const char* path, int32_t scores[ScoreRows], int32_t* newestRank) {
    const int file = KitFileOpen(path, 0);
    for (int32_t i = 0; i < ScoreRows; ++i) KitFileScan(file, "%d", &scores[i]);
    if (newestRank != nullptr) KitFileScan(file, "%d", newestRank);
    KitFileClose(file);
}

std::string FormatScoreFile(const int32_t scores[ScoreRows], int32_t newestRank) {
    std::string text;
    char line[16];
    for (int32_t i = 0; i < ScoreRows; ++i) {
        std::snprintf(line, sizeof line, "%d\n", static_cast<int>(scores[i]));
        text += line;
    }
    std::snprintf(line, sizeof line, "%d ", static_cast<int>(newestRank));
    return text + line;
}

bool WriteScoreFile(const char* path, const int32_t scores[ScoreRows], int32_t newestRank) {
    return WriteFileAtomically(path, FormatScoreFile(scores, newestRank));
}

int32_t InsertScore(int32_t table[ScoreRows], int32_t result) {
    for (int32_t i = 0; i < ScoreRows; ++i) {
        if (table[i] > result) continue;
        // Shifting down from the bottom drops the fifth score. For example, inserting 50 into
        // 90,70,50,30,10 stops at row 2, because 50 is not greater than 50, and gives
        // 90,70,50,50,30 with rank 2.
        for (int32_t j = ScoreRows - 1; j > i; --j) table[j] = table[j - 1];
        table[i] = result;
        return i;
    }
    return ScoreNotRanked;
}

int32_t RunResult(double totalDistance) {
    // A distance beyond int32 cannot come from a real run; clamping keeps the conversion defined.
    const double whole = std::trunc(totalDistance);
    const double limited = std::fmin(std::fmax(whole, 0.0), std::numeric_limits<int32_t>::max());
    // For example, a distance of 1000.7 truncates to 1000 and gives (1000 - 96) / 2 = 452. A
    // distance of 0 gives -48, since the division rounds toward zero.
    return (static_cast<int32_t>(limited) - 96) / 2;
}

bool RecordRunResult(int32_t gameMode, int32_t result) {
    const std::string path = ScoreFileName(gameMode);
    return SaveMerged(path.c_str(), [path, result]() -> std::optional<std::string> {
        // Zeroed on every attempt, so entries that cannot be read count as 0 and a repeated merge
        // starts from the file alone.
        int32_t scores[ScoreRows] = {0, 0, 0, 0, 0};
        ReadScoreFile(path.c_str(), scores, nullptr);
        const int32_t rank = InsertScore(scores, result);
        return FormatScoreFile(scores, rank);
    });
}
