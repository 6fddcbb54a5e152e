#include "app/scripted/RunnerOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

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
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    if (!ParseWhole(text.substr(0, colon).c_str(), 0, frame) || frame > 1000000000) return false;
    options.Shots[static_cast<int>(frame)] = text.substr(colon + 1);
    return true;
}

bool ParseHostAndPort(const std::string& text, OnlineOptions& online) {
    const auto colon = text.rfind(':');
    int64_t port = 0;
    if (colon == std::string::npos || colon == 0) return false;
    if (!ParseWhole(text.substr(colon + 1).c_str(), 1, port) || port > 65535) return false;
    online.HostAddress = text.substr(0, colon);
    online.Port = static_cast<uint16_t>(port);
    return true;
}

bool ParseBounded(const char* text, int64_t min, int64_t max, int32_t& out) {
    int64_t value = 0;
    if (!ParseWhole(text, min, value) || value > max) return false;
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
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
            if (!ParseWhole(value(), 0, seed) || seed > 0xFFFFFFFF) return error = "--bot needs a seed", false;
            options.BotSeed = static_cast<uint32_t>(seed);
        } else if (arg == "--record") {
            options.RecordPath = value();
        } else if (arg == "--host") {
            int64_t port = 0;
            if (!ParseWhole(value(), 1, port) || port > 65535) return error = "--host needs a port", false;
            options.Online.Role = OnlineRole::Host;
            options.Online.Port = static_cast<uint16_t>(port);
        } else if (arg == "--join") {
            if (!ParseHostAndPort(value(), options.Online)) return error = "--join needs HOST:PORT", false;
            options.Online.Role = OnlineRole::Join;
        } else if (arg == "--start-run") {
            if (!ParseBounded(value(), 1, 9999, options.Online.Mode)) return error = "--start-run needs a mode", false;
            options.Online.Role = OnlineRole::Alone;
        } else if (arg == "--mode") {
            if (!ParseBounded(value(), 1, 9999, options.Online.Mode)) return error = "--mode needs a mode", false;
        } else if (arg == "--players") {
            if (!ParseBounded(value(), 2, 4, options.Online.Players)) return error = "--players needs 2 to 4", false;
        } else if (arg == "--slot") {
            if (!ParseBounded(value(), 1, 3, options.Online.Slot)) return error = "--slot needs 1 to 3", false;
        } else if (arg == "--input-delay") {
            if (!ParseBounded(value(), 0, 4, options.Online.InputDelay)) return error = "--input-delay needs 0 to 4", false;
        } else if (arg == "--quit-at") {
            if (!ParseWhole(value(), 0, options.Online.QuitAt)) return error = "--quit-at needs a frame count", false;
        } else if (arg == "--desync-report") {
            options.Online.DesyncReportPath = value();
        } else if (arg == "--replay-report") {
            options.Online.DesyncReportPath = value();
            options.Online.Role = OnlineRole::ReplayReport;
        } else if (arg == "--session") {
            int64_t number = 0;
            if (!ParseWhole(value(), 0, number) || number > UINT32_MAX) return error = "--session needs a number", false;
            options.Online.Session = static_cast<uint32_t>(number);
        } else if (arg == "--lang") {
            options.Lang = LanguageNamed(value());
            if (!options.Lang) return error = "--lang needs ja or en", false;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    if (options.Online.Role != OnlineRole::None && (options.SyncTest || options.BotSeed || options.Window))
        return error = "a run in a session takes no --synctest, --bot or --window", false;
    if (options.Window && !options.AudioPath.empty()) return error = "--audio cannot be taken from a --window run", false;
    return true;
}
