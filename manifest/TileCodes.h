// The tile codes of the stage chunk files, one cell of the chip picture (Data::Chips) each. The
// game reads the codes, make-data draws the chip of each, and the data texts name them by the
// names below (assets/challenges.txt promises a tile "without" by name).
#pragma once

#include <cstdint>
#include <string_view>

#include "manifest/DataManifest.h"

enum TileCode : int32_t {
    TileEmpty = 0,
    TileBlock = 1,       // solid; a slash breaks it
    TileFloor = 2,       // carries what comes down on it from above
    TileCeiling = 3,     // stops what comes up against it from below
    TileRightStop = 4,   // stops motion to the right
    TileLeftStop = 5,    // stops motion to the left
    TileSpring = 6,
    TileDecoration = 7,  // empty
    TileHardBlock = 8,   // solid; a slash turns it into a TileBlock
    TileSteel = 9,       // solid and unbreakable; the reset course's top and bottom rows
    TileLamp = 10,       // empty; a photon lights it
    TileLitLamp = 11,    // a floor, like TileFloor
    TileCodeCount
};

static_assert(Data::Chips.Cut.Count == TileCodeCount, "a chip for every tile code");

// The name of every code, in code order.
inline constexpr std::string_view TileNames[TileCodeCount] = {
    "empty", "block", "floor", "ceiling", "right-stop", "left-stop",
    "spring", "decoration", "hard-block", "steel", "lamp", "lit-lamp",
};

// The code of a name; -1 for a name that is none.
constexpr int32_t TileCodeNamed(std::string_view name) {
    for (int32_t code = 0; code < TileCodeCount; ++code) {
        if (TileNames[code] == name) return code;
    }
    return -1;
}
