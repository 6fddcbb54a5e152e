// Packets between game processes on different machines: one listening side that peers connect
// to, and peers. Two kinds of delivery, because a session sends two kinds of thing: inputs, which
// are repeated until acknowledged and so may be lost or come out of order, and the handshake and
// session events, which must arrive once and in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class Delivery {
    Unreliable,  // may be lost, duplicated or overtaken; never waits for anything
    Reliable,    // arrives once, in the order sent to that peer, or the peer is dropped
};

// The longest packet of each kind that is sent; a longer one is not sent at all. An unreliable
// packet fits one datagram, so that it is never split and never waits for its parts; a reliable one
// is room for a run's state and more.
constexpr size_t MaxUnreliablePacket = 1200;
constexpr size_t MaxReliablePacket = 64 * 1024;

// A peer that answers nothing for this long is Disconnected, and so is a connect that gets no
// answer. It is longer than a session's own rule for a silent machine, so that the session's
// message comes first; tests shorten it.
constexpr uint32_t DefaultSilenceMs = 10000;

struct TransportEvent {
    enum class Kind { Connected, Received, Disconnected };
    Kind What = Kind::Received;
    int32_t Peer = -1;          // the transport's number for the peer, kept until it disconnects
    std::vector<uint8_t> Data;  // Received only
};

class Transport {
public:
    virtual ~Transport() = default;
    // Queues a packet for a connected peer; nothing happens for an unknown, departed or dropped one,
    // or one whose connect has not been answered yet.
    virtual void Send(int32_t peer, std::span<const uint8_t> data, Delivery delivery) = 0;
    // Sends what is queued and hands over what has arrived, one event a call, without waiting;
    // false when nothing is left.
    virtual bool Poll(TransportEvent& event) = 0;
    // Ends a peer's connection once what was sent to it has arrived; nothing more is received from
    // it, and its Disconnected comes through Poll.
    virtual void Drop(int32_t peer) = 0;
    // The UDP port this side sends from (the listening port, or the one the system chose).
    virtual uint16_t LocalPort() const = 0;
    // The peer's address as "host:port", for messages.
    virtual std::string PeerAddress(int32_t peer) const = 0;
};

// false on an edition that has no transport (the page, until it has its own).
bool TransportAvailable();

// Listens on `port` (0: one the system chooses) of `bindAddress` (empty: every interface) for at
// most `maxPeers` peers; a connect beyond them is not answered. nullptr, with `error`, when the port
// cannot be had.
std::unique_ptr<Transport> ListenTransport(const std::string& bindAddress, uint16_t port, int32_t maxPeers,
                                           std::string& error, uint32_t silenceMs = DefaultSilenceMs);
// Starts connecting to `host`:`port`; Poll then gives Connected, or Disconnected when no answer
// comes within `silenceMs`. nullptr, with `error`, when the address cannot be resolved.
std::unique_ptr<Transport> ConnectTransport(const std::string& host, uint16_t port, std::string& error,
                                            uint32_t silenceMs = DefaultSilenceMs);

}  // namespace platform
