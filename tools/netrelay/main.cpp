// hoshi-netrelay: a bad network on the loopback, for tests of online play (this kernel has no
// netem). See its --help.
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ProgramInfo.h"
#include "kit/platform/Processes.h"
#include "kit/platform/UdpSockets.h"
#include "tools/netrelay/Relay.h"
#include "tools/netrelay/RelayOptions.h"

namespace {

// Written by the signal handler and read by the stop predicate; volatile sig_atomic_t is the type
// a handler may write.
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }

// Prints one "direction_name value" line per counter, such as "up_lost 3".
void PrintCounts(const char* direction, const netrelay::DirectionCounts& counts) {
    const std::pair<const char*, uint64_t> lines[] = {
        {"packets", counts.Packets},         {"bytes", counts.Bytes},           {"delivered", counts.Delivered},
        {"lost", counts.Lost},               {"lost_in_burst", counts.LostInBurst}, {"overflowed", counts.Overflowed},
        {"held_at_end", counts.HeldAtEnd},
    };
    for (const auto& [name, value] : lines)
        std::printf("%s_%s %llu\n", direction, name, static_cast<unsigned long long>(value));
    // LatestNs in milliseconds with three decimals: 1,500,000 ns prints as 1.500.
    std::printf("%s_late_ms_max %.3f\n", direction, static_cast<double>(counts.LatestNs) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    // A nonnegative result is the exit code after AnswerStandardOption has answered; below zero,
    // parsing goes on.
    if (const int answered = AnswerStandardOption(argc, argv, "hoshi-netrelay", netrelay::Usage); answered >= 0)
        return answered;
    netrelay::RelayOptions options;
    std::string error;
    // argv + 1 skips the program's name; a bad argument exits with 2, and a relay that cannot open
    // exits with 1.
    if (!netrelay::ParseRelayOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "hoshi-netrelay: %s (see --help)\n", error.c_str());
        return 2;
    }
    auto relay = netrelay::Relay::Open(options, error);
    if (!relay) {
        std::fprintf(stderr, "hoshi-netrelay: %s\n", error.c_str());
        return 1;
    }
    platform::CatchStopRequests(RequestStop);
    const bool watchInput = platform::StandardInputIsPipe();
    std::printf("listening 127.0.0.1:%u\n", static_cast<unsigned>(relay->ListenPort()));
    // Flushed so that a test reading stdout through a pipe, which is fully buffered, sees the port
    // at once.
    std::fflush(stdout);
    // Run asks this after every wake; with standard input a pipe, the relay also stops once that
    // pipe closes.
    relay->Run([&] { return StopRequested != 0 || (watchInput && !platform::StandardInputOpen()); }, watchInput);
    PrintCounts("up", relay->Up());
    PrintCounts("down", relay->Down());
    std::printf("clients %zu\n", relay->Clients());
    return 0;
}
