// One player's actions, frame by frame from the run's first, as far as this machine knows them
// (they come in order: a packet repeats every input not yet acknowledged), and the guess for the
// frames beyond: the player goes on doing what they did last.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class PlayerInputs {
public:
    // The first `frames` frames are known to be empty: the input delay's, before anyone pressed.
    explicit PlayerInputs(int32_t frames) : bits_(static_cast<size_t>(frames), 0) {}

    // How many frames are known, from the first.
    int32_t Known() const { return static_cast<int32_t>(bits_.size()); }
    // A known frame's actions, or the guess for a frame not known yet.
    uint8_t At(int32_t frame) const {
        if (frame < Known()) return bits_[frame];
        return bits_.empty() ? 0 : bits_.back();
    }
    void Push(uint8_t bits) { bits_.push_back(bits); }
    // Learns the frames first, first + 1, ... of `bits` that follow on what is known, up to (not
    // including) `limit`. Returns how many frames were known before, or -1 when nothing was new.
    int32_t Learn(int32_t first, std::span<const uint8_t> bits, int32_t limit);

private:
    std::vector<uint8_t> bits_;
};
