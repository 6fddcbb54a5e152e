// The direction of a photon or a slash, from the owner's facing and its up and down counters.
// There are six, and each carries its angle's cosine and sine as constants: C libraries disagree
// in the last bit of cos() and sin(), and a photon's flight must come out the same on every
// platform. The constants are glibc's values for the same angles, so nothing moved when they
// replaced the calls.
#pragma once

#include <cstdint>

enum class AttackDirection : uint8_t { Right, RightUp, RightDown, Left, LeftUp, LeftDown };

struct AttackHeading {
    double Angle;  // radians the screen's way: 0 right, negative upwards
    double Cos;
    double Sin;
};

// Up and down held together cancel.
AttackDirection AttackDirectionOf(bool facingRight, int32_t up, int32_t down);
const AttackHeading& HeadingOf(AttackDirection direction);
