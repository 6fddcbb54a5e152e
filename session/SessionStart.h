// What every machine of a session starts the run with, as the host decides it: menus are not
// played in step, so the run's mode, seed, players and the host's unlocked choices are agreed
// before its first frame.
#pragma once

#include <cstdint>
#include <vector>

constexpr int MaxInputDelay = 4;
// The host's unlocked choices are the caller's small blob; the session only carries it.
constexpr int MaxUnlockedBytes = 64;

struct SessionStart {
    int32_t Mode = 0;
    uint32_t Seed = 0;
    int32_t Players = 2;     // 2..4; the players are the slots 0..Players-1, the host is slot 0
    int32_t InputDelay = 2;  // 0..MaxInputDelay frames between a press and the frame it acts in
    std::vector<uint8_t> Unlocked;

    bool operator==(const SessionStart&) const = default;
};
