// What the challenge list promises about the screens of each challenge (assets/challenges.txt)
// holds for the built chunks that challenge can draw: a promise that the challenge's character
// crosses every screen alone is one the chunk checker proves for each of those chunks, and a
// promise that a tile never appears is read off the chunk files themselves.
#if !defined(HOSHI_ASSETS) || !defined(HOSHI_LOOSE_DATA) || !defined(HOSHI_CHUNK_CLAIMS)
#error "the build names the data sources, the loose data set and the chunk claims (tests/data.cmake)"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChunkClaims.h"
#include "game/RunModes.h"
#include "manifest/DataManifest.h"
#include "manifest/TileCodes.h"

namespace {

struct Promises {
    bool Alone = false;
    std::vector<int32_t> Without;  // tile codes
};

std::vector<Promises> ReadPromises() {
    std::ifstream in(std::string(HOSHI_ASSETS) + "/challenges.txt");
    std::vector<Promises> all;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, what;
        words >> keyword;
        if (keyword == "challenge") all.emplace_back();
        if (keyword != "promise" || all.empty()) continue;
        words >> what;
        if (what == "alone") all.back().Alone = true;
        else if (what == "without")
            for (std::string name; words >> name;) {
                const int32_t code = TileCodeNamed(name);
                if (code < 0) ADD_FAILURE() << "no tile is named " << name << ": " << line;
                else all.back().Without.push_back(code);
            }
        else ADD_FAILURE() << "unknown promise: " << line;
    }
    return all;
}

// The chunks a challenge can draw and who plays it, from the table the main game sets each
// challenge up by.
struct ChallengeRun {
    int32_t Slot;
    bool Swaps;
    std::vector<int32_t> Chunks;
};

std::vector<ChallengeRun> Runs() {
    std::vector<int32_t> numbers;
    for (int k = 0; k < Data::RandomChunks.Count; ++k) numbers.push_back(Data::RandomChunks.First + k);
    for (int k = 0; k < Data::TutorialChunks.Count; ++k) numbers.push_back(Data::TutorialChunks.First + k);
    std::vector<ChallengeRun> runs;
    for (int32_t n = 0; n < ChallengeCount; ++n) {
        const RunModeRow& row = RunModeOf(ChallengeMode(n));
        ChallengeRun run{row.FirstPlayerSlot, row.PairSwap, {}};
        for (int32_t chunk : numbers)
            if (MayDraw(row, chunk)) run.Chunks.push_back(chunk);
        runs.push_back(run);
    }
    return runs;
}

std::vector<int> ChunkCodes(int32_t chunk) {
    std::ifstream in(std::string(HOSHI_LOOSE_DATA) + "/" + Data::ChunkPath(chunk));
    std::vector<int> codes;
    for (int code; in >> code;) codes.push_back(code);
    return codes;
}

}  // namespace

TEST(ChallengeTexts, EveryPromiseHoldsForTheChunksTheChallengeCanDraw) {
    const std::vector<Promises> promises = ReadPromises();
    const std::vector<ChallengeRun> runs = Runs();
    ASSERT_EQ(promises.size(), runs.size());
    for (size_t k = 0; k < runs.size(); ++k) {
        SCOPED_TRACE("challenge " + std::to_string(k));
        const ChallengeRun& run = runs[k];
        if (promises[k].Alone) {
            EXPECT_FALSE(run.Swaps) << "a pair is never alone";
        }
        for (int32_t chunk : run.Chunks) {
            if (promises[k].Alone) {
                const std::vector<int32_t> crossers = ClaimFor(chunk).MustCross;
                EXPECT_NE(std::find(crossers.begin(), crossers.end(), run.Slot), crossers.end())
                    << "nothing proves that slot " << run.Slot << " crosses chunk " << chunk << " alone";
            }
            const std::vector<int> codes = ChunkCodes(chunk);
            ASSERT_EQ(codes.size(), 300u) << "chunk " << chunk;
            for (int32_t code : promises[k].Without)
                EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0)
                    << TileNames[code] << " in chunk " << chunk;
        }
    }
}
