// Score tables and the challenge progress file are read by the same scanner: any bytes in place
// of a table give five scores and a rank without harm, and whatever was read comes back unchanged
// once written in the table's own format and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "save/ScoreFiles.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

struct Table {
    int32_t Scores[ScoreRows] = {0, 0, 0, 0, 0};
    int32_t Rank = ScoreNotRanked;
};

Table ReadTable(const char* path) {
    Table table;
    ReadScoreFile(path, table.Scores, &table.Rank);
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder& folder = ScratchFolder::Get();
    folder.Write("data/HitoriScore.kmr", data, size);
    const Table read = ReadTable("data/HitoriScore.kmr");

    const std::string text = FormatScoreFile(read.Scores, read.Rank);
    folder.Write("data/HutariScore.kmr", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const Table again = ReadTable("data/HutariScore.kmr");
    for (int32_t i = 0; i < ScoreRows; ++i)
        if (again.Scores[i] != read.Scores[i]) std::abort();
    if (again.Rank != read.Rank) std::abort();
    return 0;
}
