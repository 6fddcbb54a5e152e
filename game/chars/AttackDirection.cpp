#include "game/chars/AttackDirection.h"

#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double QuarterPi = Pi / 4;

// In AttackDirection order. The angles are the sums the game has always turned by (so the left
// diagonals are Pi - QuarterPi and 5 Pi / 4, not 3 Pi / 4 and -3 Pi / 4); a test holds every
// cosine and sine to the C library's.
constexpr AttackHeading Headings[] = {
    {0.0, 1.0, 0.0},
    {-QuarterPi, 0x1.6a09e667f3bcdp-1, -0x1.6a09e667f3bccp-1},
    {QuarterPi, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
    {Pi, -1.0, 0x1.1a62633145c07p-53},
    {5 * Pi / 4, -0x1.6a09e667f3bcep-1, -0x1.6a09e667f3bccp-1},
    {Pi - QuarterPi, -0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
};

}  // namespace

AttackDirection AttackDirectionOf(bool facingRight, int32_t up, int32_t down) {
    const bool upward = up > 0 && down <= 0;
    const bool downward = down > 0 && up <= 0;
    using enum AttackDirection;
    if (facingRight) return upward ? RightUp : downward ? RightDown : Right;
    return upward ? LeftUp : downward ? LeftDown : Left;
}

const AttackHeading& HeadingOf(AttackDirection direction) { return Headings[static_cast<int>(direction)]; }
