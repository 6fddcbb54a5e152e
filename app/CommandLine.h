// The game program's command line.
#pragma once

#include <optional>
#include <string>

#include "app/GameLanguage.h"

struct GameOptions {
    std::string DataDir;              // empty: find the data (working directory, else installed)
    std::optional<bool> FullScreen;   // --fullscreen / --windowed; else the settings
    std::string RecordPath;           // write the run's input as an input script
    std::string ReplayPath;           // play an input script back in the window
    std::optional<GameLanguage> Language;  // --lang; else the settings, else the locale
};

extern const char* const GameUsage;

enum class CommandLineAnswer { Run, Done, Error };

// Run: options filled in. Done: --help or --version answered on standard output. Error: a message
// for standard error (the caller prints it with the usage and exits with 2).
CommandLineAnswer ParseGameCommandLine(int argc, char** argv, GameOptions& options, std::string& error);
