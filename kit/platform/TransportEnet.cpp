// The transport over ENet: channel 0 carries unreliable packets unsequenced, so a late one never
// holds back a newer one, and channel 1 the reliable ones, in order.
#include "kit/platform/Transport.h"

#include <enet/enet.h>

#include <cstdlib>
#include <deque>
#include <vector>

namespace platform {

namespace {

constexpr enet_uint8 UnreliableChannel = 0;
constexpr enet_uint8 ReliableChannel = 1;
constexpr size_t ChannelCount = 2;
// What a peer may keep waiting in ENet's buffers (parts of packets still arriving, packets not yet
// polled) before ENet refuses more from it: bounds what a hostile peer can make us hold.
constexpr size_t MaxWaitingBytes = 4 * MaxReliablePacket;

// Once per process, and ended after the last transport, as ENet asks (on Windows it starts the
// system's sockets).
bool StartEnet() {
    static const bool started = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return started;
}

bool Resolve(const std::string& host, uint16_t port, ENetAddress& address) {
    address.host = ENET_HOST_ANY;
    address.port = port;
    return host.empty() || enet_address_set_host(&address, host.c_str()) == 0;
}

class EnetTransport final : public Transport {
public:
    EnetTransport(ENetHost* host, uint32_t silenceMs) : Host(host), SilenceMs(silenceMs), Slots(host->peerCount) {
        Host->maximumPacketSize = MaxReliablePacket;
        Host->maximumWaitingData = MaxWaitingBytes;
    }

    ~EnetTransport() override {
        // Told at once rather than left to notice the silence; ENet sends the word once, unanswered.
        for (size_t slot = 0; slot < Slots.size(); ++slot)
            if (Slots[slot].Number >= 0) enet_peer_disconnect_now(&Host->peers[slot], 0);
        enet_host_flush(Host);
        enet_host_destroy(Host);
    }

    // The connecting side's peer gets its number at once, so that a connect nobody answers ends
    // with a Disconnected that names it.
    void Connecting(ENetPeer* peer) {
        Number(peer);
        Bound(peer);
    }

    void Send(int32_t peer, std::span<const uint8_t> data, Delivery delivery) override {
        Slot* slot = Find(peer);
        const bool reliable = delivery == Delivery::Reliable;
        if (!slot || !slot->Connected || slot->Dropped) return;
        if (data.size() > (reliable ? MaxReliablePacket : MaxUnreliablePacket)) return;
        ENetPacket* packet = enet_packet_create(data.data(), data.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        if (!packet) return;
        if (enet_peer_send(PeerOf(*slot), reliable ? ReliableChannel : UnreliableChannel, packet) < 0 &&
            packet->referenceCount == 0)
            enet_packet_destroy(packet);
    }

    bool Poll(TransportEvent& event) override {
        if (!Pending.empty()) {
            event = std::move(Pending.front());
            Pending.pop_front();
            return true;
        }
        ENetEvent happened;
        while (enet_host_service(Host, &happened, 0) > 0)
            if (Take(happened, event)) return true;
        return false;
    }

    void Drop(int32_t peer) override {
        Slot* slot = Find(peer);
        if (!slot || slot->Dropped) return;
        ENetPeer* enetPeer = PeerOf(*slot);
        if (!slot->Connected) {
            // ENet ends an unanswered connect without an event of its own.
            enet_peer_reset(enetPeer);
            Pending.push_back({TransportEvent::Kind::Disconnected, peer, {}});
            *slot = Slot{};
            return;
        }
        slot->Dropped = true;
        enet_peer_disconnect_later(enetPeer, 0);
    }

    uint16_t LocalPort() const override { return Host->address.port; }

    std::string PeerAddress(int32_t peer) const override {
        const Slot* slot = Find(peer);
        if (!slot) return "";
        const ENetAddress& address = Host->peers[slot - Slots.data()].address;
        char ip[64];
        if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) return "";
        return std::string(ip) + ":" + std::to_string(address.port);
    }

private:
    // What we know of one of ENet's peer slots, which ENet reuses after a disconnect; our numbers
    // are never reused, so a number kept too long names nobody rather than a newcomer.
    struct Slot {
        int32_t Number = -1;
        bool Connected = false;
        bool Dropped = false;
    };

    int32_t Number(ENetPeer* peer) {
        Slot& slot = Slots[peer - Host->peers];
        if (slot.Number < 0) slot.Number = NextNumber++;
        return slot.Number;
    }

    void Bound(ENetPeer* peer) const { enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, SilenceMs, SilenceMs); }

    Slot* Find(int32_t peer) {
        for (Slot& slot : Slots)
            if (slot.Number == peer && peer >= 0) return &slot;
        return nullptr;
    }
    const Slot* Find(int32_t peer) const { return const_cast<EnetTransport*>(this)->Find(peer); }

    ENetPeer* PeerOf(const Slot& slot) const { return &Host->peers[&slot - Slots.data()]; }

    // Turns one of ENet's events into ours; false for one the caller must not see.
    bool Take(const ENetEvent& happened, TransportEvent& event) {
        Slot& slot = Slots[happened.peer - Host->peers];
        switch (happened.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // A program that opened fewer channels would lose every reliable packet: not one of ours.
            if (happened.peer->channelCount < ChannelCount) {
                enet_peer_disconnect_now(happened.peer, 0);
                slot = Slot{};
                return false;
            }
            event = {TransportEvent::Kind::Connected, Number(happened.peer), {}};
            slot.Connected = true;
            Bound(happened.peer);
            return true;
        case ENET_EVENT_TYPE_RECEIVE: {
            const bool wanted = slot.Connected && !slot.Dropped;
            if (wanted)
                event = {TransportEvent::Kind::Received, slot.Number,
                         std::vector<uint8_t>(happened.packet->data, happened.packet->data + happened.packet->dataLength)};
            enet_packet_destroy(happened.packet);
            return wanted;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const int32_t number = slot.Number;
            slot = Slot{};
            if (number < 0) return false;
            event = {TransportEvent::Kind::Disconnected, number, {}};
            return true;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
        }
        return false;
    }

    ENetHost* Host;
    uint32_t SilenceMs;
    std::vector<Slot> Slots;  // one per ENet peer slot, in the same order
    int32_t NextNumber = 0;
    std::deque<TransportEvent> Pending;
};

}  // namespace

bool TransportAvailable() { return true; }

std::unique_ptr<Transport> ListenTransport(const std::string& bindAddress, uint16_t port, int32_t maxPeers,
                                           std::string& error, uint32_t silenceMs) {
    if (!StartEnet()) {
        error = "the network could not be started";
        return nullptr;
    }
    if (maxPeers < 1 || maxPeers > ENET_PROTOCOL_MAXIMUM_PEER_ID) {
        error = "a transport takes 1 to " + std::to_string(ENET_PROTOCOL_MAXIMUM_PEER_ID) + " peers, not " +
                std::to_string(maxPeers);
        return nullptr;
    }
    ENetAddress address;
    if (!Resolve(bindAddress, port, address)) {
        error = "unknown address " + bindAddress;
        return nullptr;
    }
    ENetHost* host = enet_host_create(&address, static_cast<size_t>(maxPeers), ChannelCount, 0, 0);
    if (!host) {
        error = "cannot listen on " + (bindAddress.empty() ? std::string("port ") : bindAddress + ":") +
                std::to_string(port) + " (is it taken?)";
        return nullptr;
    }
    return std::make_unique<EnetTransport>(host, silenceMs);
}

std::unique_ptr<Transport> ConnectTransport(const std::string& host, uint16_t port, std::string& error,
                                            uint32_t silenceMs) {
    if (!StartEnet()) {
        error = "the network could not be started";
        return nullptr;
    }
    ENetAddress remote;
    if (host.empty() || !Resolve(host, port, remote)) {
        error = "unknown address " + host;
        return nullptr;
    }
    // Bound to a port of its own from the start, so that LocalPort can say which.
    const ENetAddress local{ENET_HOST_ANY, 0};
    ENetHost* enetHost = enet_host_create(&local, 1, ChannelCount, 0, 0);
    if (!enetHost) {
        error = "no port to send from";
        return nullptr;
    }
    auto transport = std::make_unique<EnetTransport>(enetHost, silenceMs);
    ENetPeer* peer = enet_host_connect(enetHost, &remote, ChannelCount, 0);
    if (!peer) {
        error = "cannot connect to " + host + ":" + std::to_string(port);
        return nullptr;
    }
    transport->Connecting(peer);
    return transport;
}

}  // namespace platform
