// The direction of a photon or a slash, from the owner's facing and its up and down counters.
#pragma once

#include <cstdint>

inline constexpr double Pi = 3.141592653589793;
inline constexpr double QuarterPi = 0.7853981633974483;
inline constexpr double FiveQuarterPi = 3.9269908169872414;

// Radians the screen's way: 0 right, negative upwards. Up and down held together cancel.
double AttackAngle(bool facingRight, int32_t up, int32_t down);
