/*
 * Turns the headless runner's arguments into RunnerOptions in one pass from left to right: flags
 * set booleans, every other option takes the next argument as its value, and numbers go through
 * ParseWhole. A repeated option overwrites its earlier value, except --shot, which adds one entry
 * per use (the same frame twice keeps the last file). The first bad argument stops parsing with a
 * message, and one rule that spans two options is checked after the loop.
 */
#include "app/scripted/RunnerOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Refuses overflow (strtoll sets errno), empty text, anything after the digits such as "12x" or
// "12 ", and values under min.
bool ParseWhole(const char* text, int64_t min, int64_t& out) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < min) return false;
    out = value;
    return true;
}

bool ParseShot(const std::string& text, RunnerOptions& options) {
    const auto colon = text.find(':');
    int64_t frame = 0;
    // A colon with at least one character after it is required: "120:" is refused, "120:a.png"
    // maps frame 120 to a.png; the cap of one billion keeps the cast to int in range.
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    if (!ParseWhole(text.substr(0, colon).c_str(), 0, frame) || frame > 1000000000) return false;
    options.Shots[static_cast<int>(frame)] = text.substr(colon + 1);
    return true;
}

}  // namespace

bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Advances i past the value it returns, so the loop's ++i lands on the next option.
        auto value = [&]() -> const char* { return argv[++i]; };
        if (arg == "--no-draw") {
            options.NoDraw = true;
        } else if (arg == "--window") {
            options.Window = true;
        } else if (arg == "--stats") {
            options.Stats = true;
        } else if (arg == "--synctest") {
            options.SyncTest = true;
        } else if (arg == "--bot-damage") {
            options.BotDamage = true;
        } else if (!hasValue) {
            error = "unknown option or missing value: " + arg;
            return false;
        } else if ((arg == "--data" || arg == "--script" || arg == "--audio" || arg == "--trace" || arg == "--record") &&
                   *argv[i + 1] == '\0') {
            return error = arg + " needs a file or folder name, not an empty one", false;
        } else if (arg == "--data") {
            options.DataDir = value();
        } else if (arg == "--frames") {
            if (!ParseWhole(value(), 0, options.Frames)) return error = "--frames needs a count", false;
        } else if (arg == "--script") {
            options.ScriptPath = value();
        } else if (arg == "--shot") {
            if (!ParseShot(value(), options)) return error = "--shot needs FRAME:FILE.png", false;
        } else if (arg == "--seed") {
            int64_t seed = 0;
            if (!ParseWhole(value(), 0, seed)) return error = "--seed needs a number", false;
            options.Seed = seed;
        } else if (arg == "--audio") {
            options.AudioPath = value();
        } else if (arg == "--trace") {
            options.TracePath = value();
        } else if (arg == "--bot") {
            int64_t seed = 0;
            // Capped so the seed fits in uint32_t.
            if (!ParseWhole(value(), 0, seed) || seed > 0xFFFFFFFF) return error = "--bot needs a seed", false;
            options.BotSeed = static_cast<uint32_t>(seed);
        } else if (arg == "--record") {
            options.RecordPath = value();
        } else if (arg == "--lang") {
            options.Lang = LanguageNamed(value());
            if (!options.Lang) return error = "--lang needs ja or en", false;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    if (options.Window && !options.AudioPath.empty()) return error = "--audio cannot be taken from a --window run", false;
    return true;
}
