// The relay's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/platform/UdpSockets.h"
#include "tools/netrelay/LinkShaper.h"

namespace netrelay {

extern const char* const Usage;

struct RelayOptions {
    uint16_t ListenPort = 0;
    platform::UdpAddress Target;
    LinkConditions Up;    // from the clients to the target
    LinkConditions Down;  // from the target to the clients
    uint64_t Seed = 1;
    double DurationS = 300;  // a relay someone forgot still ends
};

// The arguments after the program's name. false, with `error`, for anything it does not take,
// and for a target off the loopback: the relay is for tests, which send nowhere else.
bool ParseRelayOptions(const std::vector<std::string>& arguments, RelayOptions& options, std::string& error);

}  // namespace netrelay
