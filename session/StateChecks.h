// The hashes of the checked frames' states, this machine's and those the others sent, kept for the
// whole session: the host compares each player's with its own, and a desync report lists them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "input/InputState.h"

struct CheckedFrame {
    int32_t Frame = 0;
    uint8_t Known = 0;  // bit p: player p's hash is known
    std::array<uint64_t, PlayerCount> Hashes{};

    bool operator==(const CheckedFrame&) const = default;
};

class StateChecks {
public:
    // Notes a player's hash of a frame (the first one it sent counts). Returns a player whose
    // hash of that frame differs from the host's, once both are known.
    std::optional<int32_t> Note(int32_t player, int32_t frame, uint64_t hash);
    std::optional<uint64_t> Hash(int32_t player, int32_t frame) const;
    std::vector<CheckedFrame> All() const;

private:
    std::map<int32_t, CheckedFrame> frames_;
};
