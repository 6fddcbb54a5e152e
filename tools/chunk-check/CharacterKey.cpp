#include "CharacterKey.h"

#include <cmath>
#include <cstring>

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t Bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Speeds reached along different input orders differ in their last bits (0.24 + 0.24 - 0.24 is
// not 0.24); counting those as different states would multiply the search without changing any
// truncated step, so speeds are compared to a millionth.
uint64_t Rounded(double d) { return uint64_t(std::llround(d * 1e6)); }

uint64_t HashEffect(uint64_t h, const EffectState& e) {
    if (!e.Alive) return Mix(h, 0);
    h = Mix(h, Bits(e.X));
    h = Mix(h, Bits(e.Y));
    h = Mix(h, Bits(HeadingOf(e.Direction).Angle));
    return Mix(h, uint64_t(e.Frame) << 32 | uint64_t(uint32_t(e.State)) << 8 | uint64_t(uint32_t(e.Life)));
}

}  // namespace

uint64_t CharacterKey(const CharacterState& s) {
    uint64_t h = 0;
    h = Mix(h, Bits(s.PosX));
    h = Mix(h, Bits(s.PosY));
    h = Mix(h, Rounded(s.SpeedX));
    h = Mix(h, Rounded(s.SpeedY));
    h = Mix(h, uint64_t(s.FacingRight) | uint64_t(s.Jumping) << 1 | uint64_t(s.Airborne) << 2 | uint64_t(s.Floating) << 3 |
                   uint64_t(s.AirJumped) << 4 | uint64_t(uint32_t(s.FloatTime)) << 8);
    for (const auto& p : s.Photons) h = HashEffect(h, p);
    return HashEffect(h, s.Slash);
}
