// A run started straight away, without the menus, as a session starts it on every machine: the
// mode, the seed, the players and the host's unlocked choices give the same clean run wherever it
// starts. The cooperation screen offers the sixth character once this machine's progress unlocked
// it; in a session the host's progress decides for everyone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameApp;

struct DirectRun {
    int32_t Mode = 1;     // a GameMode: 1 two players, or a cooperation code
    uint32_t Seed = 0;
    int32_t Players = 2;  // 2..4; players 0..Players-1 take part
    std::vector<uint8_t> Unlocked;  // as UnlockedChoices makes it
};

// The host's unlocked choices from its progress file, for the session's start (the kit running).
std::vector<uint8_t> UnlockedChoices();
// Why the mode does not fit the players or the unlocked choices; empty when it does.
std::string CheckDirectRun(const DirectRun& run);
// Enters the run over the title (the app set up): the game's time fixed to the seed, so that the
// course is drawn alike everywhere.
void StartDirectRun(GameApp& app, const DirectRun& run);
