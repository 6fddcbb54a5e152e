// Command line of the headless runner.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/GameLanguage.h"

// A run played in a session (--host, --join) or, as the oracle of one, alone from the same start.
// --replay-report: a desync report's inputs played again from its start, its hashes checked.
enum class OnlineRole { None, Host, Join, Alone, ReplayReport };

struct OnlineOptions {
    OnlineRole Role = OnlineRole::None;
    uint16_t Port = 0;        // --host's, or --join's host's
    std::string HostAddress;  // --join's
    int32_t Slot = 1;         // --join's
    int32_t Players = 2;
    int32_t Mode = 1;
    int32_t InputDelay = 2;
    int64_t QuitAt = -1;      // --quit-at: the local player quits once this many frames are confirmed
    std::string DesyncReportPath;  // --desync-report's, or --replay-report's
    // --session: the same on every machine of one session; packets with another are not ours.
    uint32_t Session = 0x484F5348;
};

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
    OnlineOptions Online;
};

// Parses argv; on failure returns false with a message for standard error.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error);
