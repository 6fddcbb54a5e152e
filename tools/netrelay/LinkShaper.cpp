/*
 * Decides each packet's fate from three uniform draws taken in a fixed order, so fates depend only
 * on the seed and the sequence of packets. The burst window is checked first, then loss, then
 * reorder; only a held packet gets a delay, from DelayMs plus jitter.
 */
#include "tools/netrelay/LinkShaper.h"

#include <algorithm>

namespace netrelay {

namespace {

constexpr double NanosecondsPerMs = 1e6;
constexpr double NanosecondsPerSecond = 1e9;

}  // namespace

LinkShaper::LinkShaper(const LinkConditions& conditions, uint64_t seed) : Conditions(conditions), State(seed) {}

// splitmix64: the same numbers from a seed on every machine and library, unlike the standard
// distributions, whose algorithms the C++ library chooses.
double LinkShaper::Draw() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits scaled by 2^-53 fit a double's mantissa exactly, so the result stays below
    // 1.
    return static_cast<double>(z >> 11) * 0x1p-53;
}

Fate LinkShaper::Next(uint64_t sinceStartNs) {
    // All three are drawn before any early return, so a lost packet uses as many draws as a held
    // one.
    const double loss = Draw(), reorder = Draw(), jitter = Draw();
    const double burstStart = Conditions.BurstStartS * NanosecondsPerSecond;
    const double burstEnd = burstStart + Conditions.BurstLengthS * NanosecondsPerSecond;
    const double since = static_cast<double>(sinceStartNs);
    if (since >= burstStart && since < burstEnd) return {Fate::Kind::LostInBurst, 0};
    if (loss * 100 < Conditions.LossPercent) return {Fate::Kind::Lost, 0};
    if (reorder * 100 < Conditions.ReorderPercent) return {Fate::Kind::Overtaking, 0};
    // Example: DelayMs 50, JitterMs 20 and a jitter draw of 0.25 give 50 + (0.5 - 1) * 20 = 40 ms;
    // the clamp keeps a large jitter from giving a negative delay.
    const double delayMs = std::max(0.0, Conditions.DelayMs + (2 * jitter - 1) * Conditions.JitterMs);
    return {Fate::Kind::Held, static_cast<uint64_t>(delayMs * NanosecondsPerMs)};
}

}  // namespace netrelay
