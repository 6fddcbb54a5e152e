// The settings file on disk: read once at start with every kind of damage survived, written
// atomically when the player has changed something.
#pragma once

#include <string>
#include <vector>

#include "app/Settings.h"

// Largest settings file read; anything bigger is not a settings file a person wrote.
inline constexpr long MaxSettingsBytes = 1 << 20;

// The settings in the file over the defaults. A missing file gives the defaults silently; a
// folder, a FIFO or other special file, a file that cannot be read, one over MaxSettingsBytes or
// one that is not text gives the defaults with one warning, and `leftAlone` (when given) is set:
// such a file is never replaced. A line that cannot be read gives one warning for that line.
// `text`, when given, receives the file's text (empty for a missing file).
GameSettings ReadSettingsFile(const std::string& path, std::vector<std::string>& warnings, bool* leftAlone = nullptr,
                              std::string* text = nullptr);

// Replaces the file as a whole (never writing through a symbolic link), making its folder first.
// false when it cannot be written; the old file is then untouched.
bool WriteSettingsFile(const std::string& path, const GameSettings& settings);

enum class SettingsSaved { Written, Failed, LeftAlone };

// Writes what this game changed (the values that differ between `before` and `after`) into the
// file as it is now, taking turns with other games: a change another game has written since is
// kept, and so is every line the player wrote, comments too (only the changed values' lines
// change; a missing or empty file is written whole). LeftAlone when the file is one
// ReadSettingsFile leaves alone; then nothing is written.
SettingsSaved SaveSettingsChanges(const std::string& path, const GameSettings& before, const GameSettings& after);
