// A player bot for soak runs: random but plausible input for all four players, chosen by the
// scene on top, pressed through the players' current bindings (which the configuration screens
// may have changed). Between runs it also damages the data folder's files the way a careless user
// or a bad disk would. It draws from its own generator, never from the game's.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "input/InputScript.h"

class Bot {
public:
    // `press` receives every input change; the bot keeps its own idea of what is held.
    using PressFunction = std::function<void(const ScriptInput& input, bool down)>;

    Bot(uint32_t seed, PressFunction press) : Random(seed), Press(std::move(press)) {}

    // Chooses the input for the next frame from the scene on top and the stack depth.
    void PlanFrame(int32_t topScene, size_t depth);
    // Between runs (the menus are on top): now and then breaks a score, progress, chunk or archive
    // file in the working directory.
    void MaybeDamageFiles(int32_t topScene);

private:
    void PlanPlayer(int player, int32_t topScene);
    void SetAction(int player, int action, bool down);
    void SetInput(const ScriptInput& input, bool down);
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(Random) < p; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

    void DamageTextFile(const std::string& path);
    void FlipArchiveByte(const std::string& path);

    std::mt19937 Random;
    PressFunction Press;
    std::set<ScriptInput> Held;
    int HoldLeft[4][7] = {};       // frames an action stays held
    bool UsePad[4][7] = {};        // this hold goes through the joypad
    int EscapeCooldown = 600;
    int32_t LastScene = -1;
};
