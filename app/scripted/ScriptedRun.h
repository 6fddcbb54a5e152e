// A scripted run of the game, started the same way by the headless runner and by the page's test
// hook, so that a script plays the same course in the same language in both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/DataPlaces.h"
#include "app/GameLanguage.h"
#include "app/scripted/RunnerOptions.h"
#include "input/InputScript.h"
#include "kit/KitHeadless.h"

struct ScriptedRun {
    InputScript Script;
    std::optional<int64_t> Seed;  // the course's; none: the clock's
    GameLanguage Language = GameLanguage::Japanese;
    DataPlaces Places;
};

// What a run that cannot start exits with (as a malformed script does).
inline constexpr int ScriptedRunRefused = 2;

// Reads the script `options` name and settles the run: the seed (--seed, else the one the script
// was recorded with, else the bot's own, so that a bot session and its recording repeat one
// course); the language (--lang, else the script's recorded one, else Japanese as if it were a
// setting, so that a run never depends on the locale of the machine it plays on); the data places
// (--data, else as the game finds them). False, with `error`, when any of it fails.
bool ReadScriptedRun(const RunnerOptions& options, ScriptedRun& run, std::string& error);

// Starts it with the data in `dataDir` (the folder found, or a copy of it) and the saves in
// `run.Places.SaveFolder`: the game's time fixed to the seed, the language, the headless kit, and
// every pad the script names attached. False, with `error`, when the data folder cannot be entered.
bool StartScriptedRun(const ScriptedRun& run, const std::string& dataDir, const KitHeadlessOptions& kit,
                      std::string& error);

// Presses and releases what the script says for `frame`.
void PlayScriptFrame(const InputScript& script, int frame);
