// A breadth-first search over per-frame inputs that drives one of the game's characters across one
// stage chunk with the game's own character and map code.
//
// The chunk is appended after a reset map, so it lies in columns 40..59 with the flat reset
// course before it; the character enters standing on the bottom row at the chunk's left edge,
// which is where every chunk leaves off (the joining convention of assets/README.md). It has
// crossed when its box reaches the chunk's right edge no lower than the bottom row.
#pragma once

#include <cstddef>
#include <cstdint>

struct SearchLimits {
    int MaxFrames = 1200;
    // States kept per frame, best progress first; 0 keeps all, which makes a failed search a proof
    // that no input sequence within MaxFrames crosses.
    size_t Beam = 0;
    // A search that meets more states than this gives up without an answer.
    size_t MaxStates = 4'000'000;
    // Whether the special button is pressed at all; a search without it is much smaller.
    bool UseSpecial = true;
    // Whether a slash or photon may be aimed up or down.
    bool AimUpDown = true;
    // Whether the jump button may be pressed in mid-air, which is what starts a float.
    bool PressInAir = true;
};

struct SearchResult {
    enum Kind { Crossed, NoWay, GaveUp };
    Kind Outcome = NoWay;
    int Frames = 0;      // frames of the fastest crossing found
    size_t States = 0;   // distinct states met
    // Frames over which every input sequence was followed (no beam): a search that gives up
    // without a crossing still proves that nothing crosses within this many frames.
    int ExhaustedFrames = 0;
};

// Needs the kit initialised (headless) and the working directory holding Stage/.
SearchResult CrossChunk(int32_t chunk, int32_t slot, const SearchLimits& limits);
