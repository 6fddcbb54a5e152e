// The report's lines. Each chunk's claims are checked by searches, one per claim and group of
// characters that move alike; the searches may end in any order, on any worker, and the lines
// are put together from their verdicts and come out in chunk order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ChunkClaims.h"
#include "kit/platform/Workers.h"

// Midori and Daigo are Sayuri's and Kenta's classes with other pictures: they move and strike
// alike, so their searches are the same searches.
int32_t SameMovesAs(int32_t slot);

struct ClaimSearch {
    int Chunk;
    int32_t Slot;   // the first of the characters it stands for that the claim names
    bool Crossing;  // else the claim is that the character fails
    Moves With;     // what the character may use: a failure is searched with everything
    size_t Line;    // index of the chunk's line
    size_t Place;   // index among the searches of that chunk
};

class ChunkLines {
public:
    explicit ChunkLines(const std::vector<int>& chunks);

    const std::vector<ClaimSearch>& Searches() const { return All; }
    // Takes the verdict of Searches()[index], which tells what follows the name of each character
    // the search stands for. Returns the lines (chunk, verdict) that are complete now that it is
    // in, along with every line before them.
    std::vector<std::pair<int, platform::WorkResult>> Take(size_t index, const platform::WorkResult& verdict);

private:
    platform::WorkResult LineOf(size_t line) const;

    std::vector<int> Chunks;
    std::vector<ClaimSearch> All;
    std::vector<std::vector<platform::WorkResult>> Verdicts;  // per line, per place
    std::vector<size_t> Missing;                      // per line
    size_t Given = 0;                                 // lines handed out so far
};
