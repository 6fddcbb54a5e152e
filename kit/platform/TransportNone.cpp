// No transport, for an edition that has none yet: the page, which has no sockets (its own way
// between browsers is yet to come).
#include "kit/platform/Transport.h"

namespace platform {

namespace {

constexpr const char* NoNetwork = "this edition of the game has no network yet";

}  // namespace

bool TransportAvailable() { return false; }

std::unique_ptr<Transport> ListenTransport(const std::string&, uint16_t, int32_t, std::string& error, uint32_t) {
    error = NoNetwork;
    return nullptr;
}

std::unique_ptr<Transport> ConnectTransport(const std::string&, uint16_t, std::string& error, uint32_t) {
    error = NoNetwork;
    return nullptr;
}

}  // namespace platform
