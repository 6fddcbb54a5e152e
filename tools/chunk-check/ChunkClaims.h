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

// What a crossing may use. A practice chunk must be crossed with what the blackboards have taught
// by the time it is reached, or a player who follows them is stuck there.
struct Moves {
    bool Float = true;        // the jump button pressed again in mid-air
    bool Attacks = true;      // a slash or a photon
    bool AimUpDown = true;    // with up or down held

    // How the report names the moves left out; empty when nothing is.
    std::string LeftOut() const;
};

struct ChunkClaim {
    int32_t Chunk;
    std::vector<int32_t> MustCross;  // slots
    std::vector<int32_t> MustFail;   // slots
    std::string Needs;               // the ability the failing characters lack; empty if none
    Moves Taught{};                  // what the crossings of MustCross may use
};

// The claims for every chunk number found: 0..35 the random pool, 100 upwards the practice stage.
ChunkClaim ClaimFor(int32_t chunk);

// Where the challenges' chunk rules disagree with the claims, one line each: a chunk among
// `chunks` that a challenge may draw but none of its characters is claimed to cross, or an
// exclusion of a challenge with one character that no claim of failure backs.
std::vector<std::string> RunModeConflicts(const std::set<int>& chunks);
