// The player's settings: the bindings of all four players, the window, the volume and the
// language. Kept in a small commented text file a person can edit; the game reads it at start
// and writes it again only when the player has changed something.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/InputState.h"

struct GameSettings {
    int32_t KeyBinding[PlayerCount][ActionCount];
    int32_t PadBinding[PlayerCount][ActionCount];
    bool FullScreen = false;
    int WindowWidth = 640;
    int WindowHeight = 480;
    int Volume = 100;        // master volume, 0..100
    bool Muted = false;
    int MusicVolume = 100;   // share of the music, 0..100
    int EffectsVolume = 100; // share of the sound effects, 0..100
    std::string Language;    // "ja" or "en"; empty until one is chosen

    bool operator==(const GameSettings& other) const;
};

// The defaults: the bindings the game starts with, a 640x480 window, full volume.
GameSettings DefaultSettings();

// Reads settings text over the defaults (a leading UTF-8 byte-order mark is skipped). Every line
// that cannot be read keeps its default and adds one warning ("line N: ..."), the first ten of
// them; the rest are counted in one more warning. The rest of the text still counts.
GameSettings ParseSettings(std::string_view text, std::vector<std::string>& warnings);

// What to write when the file holds `file` and this game changed `before` into `after`: the file's
// settings with only the values this game changed taken over, so that a change another game has
// written meanwhile is kept.
GameSettings MergeChanges(const GameSettings& file, const GameSettings& before, const GameSettings& after);

// The whole file, with comments that tell a person what each line means.
std::string FormatSettings(const GameSettings& settings);

// The file's text with the values that differ between `from` (what the text says) and `to`
// written into it: each on its own line where the text has one in its section, else added under
// the section's heading (or in a new section at the end). Every other line, comment and blank
// stays as the player left it.
std::string UpdateSettingsText(std::string_view text, const GameSettings& from, const GameSettings& to);
