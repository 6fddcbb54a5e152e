#include "tools/netrelay/RelayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace netrelay {

const char* const Usage =
    "usage: hoshi-netrelay --target HOST:PORT [--listen PORT] [--delay MS] [--jitter MS] [--loss PERCENT]\n"
    "                      [--reorder PERCENT] [--burst START:LENGTH] [--seed N] [--duration SECONDS]\n"
    "\n"
    "Relays UDP between clients and a target, both on the loopback (the target's HOST is 127.x.x.x\n"
    "or localhost), and makes the link a bad one. It listens on 127.0.0.1:PORT (0, the default: a\n"
    "port the system chooses) and prints \"listening 127.0.0.1:PORT\" when ready; each client address\n"
    "that sends to it gets a socket of its own towards the target, so the target sees one peer per\n"
    "client.\n"
    "\n"
    "Each direction, on its own:\n"
    "  --delay MS               holds every packet back so long (default 0)\n"
    "  --jitter MS              ... plus or minus up to so long, uniformly: packets overtake each other\n"
    "  --loss PERCENT           loses that share of the packets\n"
    "  --reorder PERCENT        sends that share at once, ahead of those held back\n"
    "  --burst START:LENGTH     loses every packet from START seconds after the start, for LENGTH seconds\n"
    "Each takes up- (clients to target) or down- (target to clients) before its name for one\n"
    "direction alone: --up-loss 10.\n"
    "\n"
    "  --seed N                 the random draws' seed (default 1): one seed, one set of fates\n"
    "  --duration SECONDS       ends after so long (default 300)\n"
    "It also ends on SIGTERM or SIGINT, and, when standard input is a pipe, when the pipe closes.\n"
    "At the end it prints, per direction, datagrams and bytes received, datagrams delivered,\n"
    "dropped (lost, lost in the burst, overflowed: more than it holds or the system takes) and still\n"
    "held back, and the most a delivery came late, as \"name value\" lines.\n";

namespace {

std::optional<double> Number(const std::string& text, double low, double high) {
    // Needed because strtod on empty text parses nothing and leaves `end` on the terminator, which
    // would otherwise pass as a valid 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // `*end` must be the terminator, so trailing text such as "10ms" is refused; isfinite turns
    // away the inf and nan that strtod accepts. Leading whitespace is still skipped by strtod.
    if (*end != '\0' || !std::isfinite(value) || value < low || value > high) return std::nullopt;
    return value;
}

// Upper bounds for values given in milliseconds and in seconds.
constexpr double MaxMs = 60'000;
constexpr double MaxSeconds = 86'400;

bool OnLoopback(uint32_t host) { return (host >> 24) == 127; }

bool ParseTarget(const std::string& text, platform::UdpAddress& target, std::string& error) {
    const size_t colon = text.rfind(':');
    const auto port = colon == std::string::npos ? std::nullopt : Number(text.substr(colon + 1), 1, 65535);
    // The port must be whole and in 1..65535: "9000.5" passes Number but fails the floor test, and
    // 0 is below Number's low bound.
    if (!port || *port != std::floor(*port)) {
        error = "--target takes HOST:PORT, not " + text;
        return false;
    }
    const std::string host = text.substr(0, colon);
    // Only "localhost" is mapped by name; any other host must parse as a dotted address.
    const auto address = host == "localhost" ? std::optional<uint32_t>(0x7F000001) : platform::ParseIpv4(host);
    if (!address) {
        error = "the target's host is a dotted address or localhost, not " + host;
        return false;
    }
    if (!OnLoopback(*address)) {
        error = "the target must be on the loopback (127.0.0.0/8), not " + host;
        return false;
    }
    target = {*address, static_cast<uint16_t>(*port)};
    return true;
}

bool ParseBurst(const std::string& text, LinkConditions& conditions) {
    // The first colon splits "30:5" into a burst 30 s after the start lasting 5 s; a second colon
    // leaves trailing text in LENGTH, which Number refuses.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const auto start = Number(text.substr(0, colon), 0, MaxSeconds);
    const auto length = Number(text.substr(colon + 1), 0, MaxSeconds);
    // Both parts are parsed before either is stored, so a bad value leaves the conditions
    // untouched.
    if (!start || !length) return false;
    conditions.BurstStartS = *start;
    conditions.BurstLengthS = *length;
    return true;
}

// A condition's option: its name without dashes and how it sets one direction from its value.
struct ConditionOption {
    const char* Name;
    std::function<bool(const std::string&, LinkConditions&)> Set;
};

// Binds a member pointer and its upper bound, so one lambda serves every plain numeric condition
// with a lower bound of 0; the member is written only when the text parses.
std::function<bool(const std::string&, LinkConditions&)> Field(double LinkConditions::*field, double high) {
    return [field, high](const std::string& text, LinkConditions& conditions) {
        const auto value = Number(text, 0, high);
        if (value) conditions.*field = *value;
        return value.has_value();
    };
}

// Built on the first call and reused by every later one.
const std::vector<ConditionOption>& ConditionOptions() {
    static const std::vector<ConditionOption> options = {
        {"delay", Field(&LinkConditions::DelayMs, MaxMs)},
        {"jitter", Field(&LinkConditions::JitterMs, MaxMs)},
        {"loss", Field(&LinkConditions::LossPercent, 100)},
        {"reorder", Field(&LinkConditions::ReorderPercent, 100)},
        {"burst", ParseBurst},
    };
    return options;
}

// Sets the condition `name` names ("loss", "up-loss", "down-loss"); false when it names none or the
// value is not one it takes (then `known` says which).
bool SetCondition(const std::string& name, const std::string& value, RelayOptions& options, bool& known) {
    for (const ConditionOption& option : ConditionOptions()) {
        const std::string base = option.Name;
        // "up-loss" against base "loss" sets `up` only, and plain "loss" sets `both`.
        const bool up = name == "up-" + base, down = name == "down-" + base, both = name == base;
        if (!up && !down && !both) continue;
        known = true;
        // Short-circuiting picks the directions: for `up`, Up is set and Down skipped; for `down`,
        // the reverse; for `both`, Up is set first and Down only if that succeeded. Both get the
        // same text, so either both parse or neither does.
        return (down || option.Set(value, options.Up)) && (up || option.Set(value, options.Down));
    }
    // A false `known` lets the caller report an unknown option instead of a bad value.
    known = false;
    return false;
}

}  // namespace

bool ParseRelayOptions(const std::vector<std::string>& arguments, RelayOptions& options, std::string& error) {
    bool targetGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Every argument must be a "--" flag followed by a value; rfind at position 0 tests only
        // the prefix, and a flag in last place has no value.
        if (argument.rfind("--", 0) != 0 || i + 1 == arguments.size()) {
            error = argument.rfind("--", 0) == 0 ? argument + " needs a value" : "unexpected " + argument;
            return false;
        }
        // `++i` consumes the value, so the loop moves in pairs; a value that itself starts with
        // "--" is still taken as the value.
        const std::string name = argument.substr(2), value = arguments[++i];
        bool known = false;
        if (name == "target") {
            if (!ParseTarget(value, options.Target, error)) return false;
            targetGiven = true;
        } else if (name == "listen") {
            // 0 is allowed here, unlike the target's port, and leaves the choice of port to the
            // system.
            const auto port = Number(value, 0, 65535);
            if (!port || *port != std::floor(*port)) {
                error = "--listen takes a port, not " + value;
                return false;
            }
            options.ListenPort = static_cast<uint16_t>(*port);
        } else if (name == "seed") {
            char* end = nullptr;
            // Cleared first so that ERANGE reflects this call alone; strtoull gives its largest
            // value on overflow.
            errno = 0;
            options.Seed = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and negates the result, so without the '-' test "-1"
            // would become the largest seed; on empty text `end` sits on the terminator, hence the
            // empty test.
            if (value.empty() || *end != '\0' || value[0] == '-' || errno == ERANGE) {
                error = "--seed takes a whole number, not " + value;
                return false;
            }
        } else if (name == "duration") {
            // The 0.001 lower bound keeps the duration positive; Run ends at its start plus
            // DurationS * 1e9 ns.
            const auto seconds = Number(value, 0.001, MaxSeconds);
            if (!seconds) {
                error = "--duration takes seconds, not " + value;
                return false;
            }
            options.DurationS = *seconds;
        } else if (!SetCondition(name, value, options, known)) {
            error = known ? "--" + name + " does not take " + value : "unknown option " + argument;
            return false;
        }
    }
    // The target has no default, so success needs --target somewhere in the arguments.
    if (!targetGiven) error = "--target HOST:PORT is needed";
    return targetGiven;
}

}  // namespace netrelay
