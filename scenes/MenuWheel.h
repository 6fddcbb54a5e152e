// Where the top menu's four items stand. They ride on an ellipse around (320, 190), item k at the
// angle (k + 1) pi/2 (pi/2 is the front), and a move of the cursor turns the ellipse a quarter
// of the way round, eased over MenuRepeatFrames frames.
#pragma once

#include <cstdint>

struct MenuSpot {
    int X;
    int Y;

    bool operator==(const MenuSpot&) const = default;
};

// The place of `item` (0..3) with `wait` frames of a turn left (MenuRepeatFrames at its start,
// 0 at its end); `turn` is the way it goes, -1 or 1, or 0 for items at rest.
MenuSpot MenuItemSpot(int32_t item, int32_t wait, int32_t turn);
