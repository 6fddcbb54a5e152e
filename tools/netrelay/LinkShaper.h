// What one direction of a bad network does to each packet: loses it, holds it back, or lets it
// overtake the ones held. Draws come from the relay's seed, three a packet whatever the outcome,
// so one seed and one order of packets always give the same fates.
#pragma once

#include <cstdint>

namespace netrelay {

struct LinkConditions {
    double DelayMs = 0;
    double JitterMs = 0;        // each packet's delay is DelayMs ± up to this, uniformly
    double LossPercent = 0;
    double ReorderPercent = 0;  // sent at once, so it overtakes the packets held back
    double BurstStartS = 0;     // from this time after the start, for BurstLengthS, every packet is lost
    double BurstLengthS = 0;
};

struct Fate {
    enum class Kind { Held, Lost, LostInBurst, Overtaking };
    Kind What = Kind::Held;
    uint64_t DelayNs = 0;  // for Held and Overtaking
};

class LinkShaper {
public:
    LinkShaper(const LinkConditions& conditions, uint64_t seed);
    // The fate of a packet that arrived `sinceStartNs` after the relay started.
    Fate Next(uint64_t sinceStartNs);

private:
    double Draw();  // uniform in [0, 1)

    LinkConditions Conditions;
    uint64_t State;
};

}  // namespace netrelay
