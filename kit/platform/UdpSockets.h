// Plain UDP over IPv4 without waiting, and one wait for many sockets: what the network relay, a
// tool that stands between game processes in tests, needs. The game itself goes through Transport.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct UdpAddress {
    uint32_t Host = 0;  // in the machine's order: 127.0.0.1 is 0x7F000001
    uint16_t Port = 0;
    auto operator<=>(const UdpAddress&) const = default;
};

// A dotted IPv4 address ("127.0.0.1"); nothing for anything else. Names are not looked up: asking
// a name server is traffic off this machine.
std::optional<uint32_t> ParseIpv4(const std::string& text);
// "127.0.0.1:5000"
std::string AddressText(const UdpAddress& address);

class UdpSocket {
public:
    // Bound to `local` (port 0: one the system chooses). nullptr, with `error`, when it cannot be.
    static std::unique_ptr<UdpSocket> Open(const UdpAddress& local, std::string& error);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    UdpAddress Local() const { return Bound; }
    // false when the system would not take the datagram now (its buffer full) or at all.
    bool SendTo(const UdpAddress& to, std::span<const uint8_t> data);
    // The next datagram waiting, cut to `buffer`'s size: its length, or nothing when none waits.
    std::optional<size_t> ReceiveFrom(UdpAddress& from, std::span<uint8_t> buffer);

private:
    UdpSocket(int handle, const UdpAddress& bound) : Handle(handle), Bound(bound) {}
    friend void WaitForDatagrams(std::span<UdpSocket* const>, int, bool);

    int Handle;
    UdpAddress Bound;
};

// Sleeps until one of the sockets has a datagram waiting, standard input has something to read or
// has ended (when `watchInput`), a signal arrives or `timeoutMs` has passed, whichever is first.
void WaitForDatagrams(std::span<UdpSocket* const> sockets, int timeoutMs, bool watchInput);

// Whether standard input is a pipe, whose closing can tell a program to stop.
bool StandardInputIsPipe();
// Reads and drops what standard input holds, without waiting; false once it has ended.
bool StandardInputOpen();

}  // namespace platform
