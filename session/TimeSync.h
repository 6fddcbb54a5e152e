// Keeps the machines' frames together in time. Each machine tells the ones it talks to its frame
// and how far it finds itself ahead of them (its frame less theirs as last heard); the latency is
// in both sides' figures alike, so half their difference is how far one is truly ahead. A machine
// ahead by a frame or more skips a pass now and then, so that nobody waits for long and guesses
// stay short.
#pragma once

#include <array>
#include <cstdint>

#include "input/InputState.h"

class TimeSync {
public:
    // From a packet of the machine in `slot`: its frame and its advantage over this one.
    void Heard(int32_t slot, int32_t frame, int32_t advantageQuarters);
    // Once a pass, with this machine's frame.
    void Sample(int32_t frame);
    // This machine's advantage over the one in `slot`, in quarter frames, for its packets.
    int32_t Advantage(int32_t slot) const;
    // Once a pass that could play a frame: whether to skip it instead.
    bool Skip();

private:
    // How far this machine is ahead of the furthest behind of the others, in frames.
    double Lead() const;

    struct Peer {
        bool Heard = false;
        bool Sampled = false;
        int32_t Frame = 0;   // the newest frame it told
        double Local = 0;    // this machine's frame less the peer's, averaged over passes
        double Remote = 0;   // the peer's own figure, as it last told it
    };
    std::array<Peer, PlayerCount> peers_;
    int32_t sinceSkip_ = 0;
};
