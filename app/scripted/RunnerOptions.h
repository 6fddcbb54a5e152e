// Command line of the headless runner.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/GameLanguage.h"

struct RunnerOptions {
    std::string DataDir;                   // empty: found as the game finds it
    int64_t Frames = -1;                     // -1: until the game ends by itself
    std::string ScriptPath;
    std::map<int, std::string> Shots;      // frame -> PNG path
    std::optional<int64_t> Seed;
    bool NoDraw = false;
    bool Window = false;  // a real window and audio device (soaks of the threads a player has)
    bool Stats = false;
    bool SyncTest = false;  // step every frame of a run twice from one saved state
    std::string AudioPath;
    std::string TracePath;
    std::optional<uint32_t> BotSeed;      // play with the bot, on a private copy of the data
    bool BotDamage = false;               // the bot also breaks data files between runs
    std::string RecordPath;               // write the bot's input as a script
    std::optional<GameLanguage> Lang;     // --lang; the runner's own default is Japanese
};

// Parses argv; on failure returns false with a message for standard error.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error);
