// The direction of a photon or a slash, from the owner's facing and its up and down counters.
#pragma once

#include <cstdint>

// Radians the screen's way: 0 right, negative upwards. Up and down held together cancel.
double AttackAngle(bool facingRight, int32_t up, int32_t down);
