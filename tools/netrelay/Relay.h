// The relay between clients and a target on the loopback: one thread, one wait on every socket,
// and the packets held back in one queue ordered by when they are due.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "kit/platform/UdpSockets.h"
#include "tools/netrelay/LinkShaper.h"
#include "tools/netrelay/RelayOptions.h"

namespace netrelay {

struct DirectionCounts {
    uint64_t Packets = 0;  // received
    uint64_t Bytes = 0;
    uint64_t Delivered = 0;
    uint64_t Lost = 0;
    uint64_t LostInBurst = 0;
    uint64_t Overflowed = 0;  // more held than the relay keeps, or the system would not take it
    uint64_t HeldAtEnd = 0;   // still held back when the relay stopped
    uint64_t LatestNs = 0;    // the most a delivery came after it was due
};

class Relay {
public:
    // Listens on the options' port. nullptr, with `error`, when it cannot.
    static std::unique_ptr<Relay> Open(const RelayOptions& options, std::string& error);

    uint16_t ListenPort() const { return Listening->Local().Port; }
    // Relays until the duration has passed or `stop` says so, asked after every wake; standard input
    // wakes it too when `watchInput`.
    void Run(const std::function<bool()>& stop, bool watchInput);

    const DirectionCounts& Up() const { return Counts[0]; }
    const DirectionCounts& Down() const { return Counts[1]; }
    size_t Clients() const { return ClientList.size(); }

private:
    enum Direction { ToTarget = 0, ToClient = 1 };

    struct Client {
        platform::UdpAddress Address;
        std::unique_ptr<platform::UdpSocket> Upstream;  // what the target sees as this client
    };

    struct Held {
        uint64_t DueNs;
        uint64_t Order;  // packets due at once leave in the order they came
        Direction Way;
        size_t ClientIndex;
        std::vector<uint8_t> Bytes;
        bool operator>(const Held& other) const {
            return DueNs != other.DueNs ? DueNs > other.DueNs : Order > other.Order;
        }
    };

    Relay(const RelayOptions& options, std::unique_ptr<platform::UdpSocket> listening);

    void ReceiveAll(uint64_t nowNs);
    void Take(Direction way, size_t clientIndex, size_t length, uint64_t nowNs);
    size_t ClientFor(const platform::UdpAddress& address);
    void SendDue(uint64_t nowNs);
    int WaitMs(uint64_t nowNs, uint64_t endNs) const;

    RelayOptions Options;
    std::unique_ptr<platform::UdpSocket> Listening;
    std::vector<Client> ClientList;
    std::vector<platform::UdpSocket*> Sockets;  // the listening one, then each client's
    LinkShaper Shapers[2];
    DirectionCounts Counts[2];
    std::priority_queue<Held, std::vector<Held>, std::greater<>> Queue;
    uint64_t NextOrder = 0;
    uint64_t StartNs = 0;
    std::vector<uint8_t> Buffer;
};

}  // namespace netrelay
