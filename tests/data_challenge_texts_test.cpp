// What the challenge list promises about the screens of each challenge (assets/challenges.txt)
// holds for the built chunks that challenge can draw: a promise that the challenge's character
// crosses every screen alone is one the chunk checker proves for each of those chunks, and a
// promise that a tile never appears is read off the chunk files themselves.
#if defined(HOSHI_ASSETS) && defined(HOSHI_LOOSE_DATA) && defined(HOSHI_CHUNK_CLAIMS)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChunkClaims.h"

namespace {

struct Promises {
    bool Alone = false;
    std::vector<int> Without;  // tile codes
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
            for (int code; words >> code;) all.back().Without.push_back(code);
        else ADD_FAILURE() << "unknown promise: " << line;
    }
    return all;
}

// The chunks a challenge can draw and who plays it, as the main game sets each challenge up.
struct ChallengeRun {
    int32_t Slot;
    bool Swaps;
    std::vector<int32_t> Chunks;
};

std::vector<int32_t> Pool(std::initializer_list<int32_t> excluded, bool withFirstChunk0 = false) {
    std::vector<int32_t> chunks;
    for (int32_t c = 0; c < 36; ++c)
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end() || (withFirstChunk0 && c == 0))
            chunks.push_back(c);
    return chunks;
}

std::vector<ChallengeRun> Runs() {
    std::vector<int32_t> practice, sequence;
    for (int32_t c = 100; c <= 106; ++c) practice.push_back(c);
    for (int32_t c = 0; c <= 11; ++c) sequence.push_back(c);
    return {{0, true, practice}, {0, true, sequence}, {0, true, Pool({})},     {0, false, Pool({8})},
            {1, false, Pool({9, 18})}, {0, true, Pool({})}, {0, true, Pool({})}, {2, true, Pool({})},
            {4, false, Pool({9})},     {5, false, Pool({8, 18, 26, 29, 31}, true)}};
}

std::vector<int> ChunkCodes(int32_t chunk) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/Stage/Stage%02d.txt", HOSHI_LOOSE_DATA, chunk);
    std::ifstream in(name);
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
            for (int code : promises[k].Without)
                EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << "tile " << code << " in chunk " << chunk;
        }
    }
}

#endif
