// The settings file on disk: read once at start with every kind of damage survived, written
// atomically when the player has changed something.
#pragma once

#include <string>
#include <vector>

#include "app/Settings.h"

// Largest settings file read; anything bigger is not a settings file a person wrote.
inline constexpr long MaxSettingsBytes = 1 << 20;

// The settings in the file over the defaults. A missing file gives the defaults silently; a
// folder, a file that cannot be read, one over MaxSettingsBytes or one that is not text gives the
// defaults with one warning; a line that cannot be read one warning for that line.
GameSettings ReadSettingsFile(const std::string& path, std::vector<std::string>& warnings);

// Replaces the file as a whole (never writing through a symbolic link), making its folder first.
// false when it cannot be written; the old file is then untouched.
bool WriteSettingsFile(const std::string& path, const GameSettings& settings);
