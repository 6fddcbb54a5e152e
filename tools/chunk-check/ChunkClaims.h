// What the data set claims about each stage chunk: which characters can cross it alone, and
// which cannot because the chunk needs an ability they lack.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct CharacterInfo {
    int32_t Slot;  // slot of the main game's character table
    const char* Name;
};

// The six characters of the table.
const std::vector<CharacterInfo>& CheckedCharacters();

struct ChunkClaim {
    int32_t Chunk;
    std::vector<int32_t> MustCross;  // slots
    std::vector<int32_t> MustFail;   // slots
    std::string Needs;               // the ability the failing characters lack; empty if none
};

// The claims for every chunk number found: 0..35 the random pool, 100 upwards the practice stage.
ChunkClaim ClaimFor(int32_t chunk);

// Where the challenges' chunk rules disagree with the claims, one line each: a chunk among
// `chunks` that a challenge may draw but none of its characters is claimed to cross, or an
// exclusion of a challenge with one character that no claim of failure backs.
std::vector<std::string> RunModeConflicts(const std::set<int>& chunks);
