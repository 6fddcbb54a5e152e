#include "session/TimeSync.h"

#include <algorithm>
#include <cmath>

namespace {

// The averages follow a change over some 16 passes, so one late packet moves nothing.
constexpr double Smoothing = 1.0 / 16;
// A skip shows in the averages only after a while, on both sides: one skip in this many passes
// at most, so a machine does not skip twice for one frame of lead.
constexpr int32_t SkipSpacing = 20;

}  // namespace

void TimeSync::Heard(int32_t slot, int32_t frame, int32_t advantageQuarters) {
    Peer& peer = peers_[slot];
    // Packets overtake each other: only the newest frame's figures count.
    if (peer.Heard && frame < peer.Frame) return;
    peer.Heard = true;
    peer.Frame = frame;
    peer.Remote = advantageQuarters / 4.0;
}

void TimeSync::Sample(int32_t frame) {
    for (Peer& peer : peers_) {
        if (!peer.Heard) continue;
        const double sample = static_cast<double>(frame) - peer.Frame;
        peer.Local = peer.Sampled ? peer.Local + (sample - peer.Local) * Smoothing : sample;
        peer.Sampled = true;
    }
}

int32_t TimeSync::Advantage(int32_t slot) const {
    return static_cast<int32_t>(std::clamp(std::lround(peers_[slot].Local * 4), -128L, 127L));
}

double TimeSync::Lead() const {
    double lead = 0;
    for (const Peer& peer : peers_)
        if (peer.Sampled) lead = std::max(lead, (peer.Local - peer.Remote) / 2);
    return lead;
}

bool TimeSync::Skip() {
    ++sinceSkip_;
    if (sinceSkip_ < SkipSpacing || Lead() < 1.0) return false;
    sinceSkip_ = 0;
    return true;
}
