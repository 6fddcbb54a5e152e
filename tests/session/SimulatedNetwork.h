// A network in one process, on simulated time, for sessions to play through without sockets:
// every link delays packets by a set time give or take a jitter (so unreliable ones overtake each
// other), loses or doubles some, and can lose everything for a while. Reliable packets are never
// lost but come late when "lost" (sent again), and always in order. Seeded: the same seed and the
// same calls give the same deliveries.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "kit/platform/Transport.h"

struct LinkConditions {
    int64_t DelayMicros = 0;   // one way
    int64_t JitterMicros = 0;  // give or take, evenly
    double Loss = 0;           // share of packets lost (reliable ones: sent again a while later)
    double Doubling = 0;       // share of unreliable packets that arrive twice
};

class SimulatedNetwork {
public:
    SimulatedNetwork(uint64_t seed, LinkConditions conditions);
    ~SimulatedNetwork();

    int64_t Now() const { return now_; }
    void AdvanceTo(int64_t micros) { now_ = std::max(now_, micros); }
    // Everything sent from `from` for `micros` is lost; reliable packets arrive after the burst.
    void LoseBurst(int64_t from, int64_t micros);

    // The host's side; then the clients', connecting to it.
    std::unique_ptr<platform::Transport> Listen();
    std::unique_ptr<platform::Transport> Connect(const platform::Transport& host);
    // The endpoint's packets stop both ways without a word, as when a machine loses its network.
    void Cut(const platform::Transport& endpoint);
    // Bytes the endpoint has sent to `peer` (its own number for it).
    int64_t BytesSent(const platform::Transport& endpoint, int32_t peer) const;

private:
    class Endpoint;
    struct PeerLink {
        int32_t Endpoint = -1;    // the other side
        int32_t TheirPeer = -1;   // our number at the other side
        bool Open = true;
        int64_t BytesSent = 0;
        int64_t LastReliable = 0;  // when the last reliable packet on this link arrives
    };
    struct Box {
        std::vector<PeerLink> Peers;
        std::map<std::pair<int64_t, uint64_t>, platform::TransportEvent> Inbox;  // by arrival, then sending
        bool Open = true;
        bool Cut = false;
    };

    int32_t AddEndpoint();
    int32_t EndpointOf(const platform::Transport& transport) const;
    void Deliver(int32_t endpoint, int64_t at, platform::TransportEvent event);
    int64_t Arrival();
    void Send(int32_t from, int32_t peer, std::vector<uint8_t> data, platform::Delivery delivery);
    bool Poll(int32_t endpoint, platform::TransportEvent& event);
    void Drop(int32_t endpoint, int32_t peer);
    void Close(int32_t endpoint);

    LinkConditions conditions_;
    std::mt19937_64 random_;
    int64_t now_ = 0;
    uint64_t sent_ = 0;
    std::vector<std::pair<int64_t, int64_t>> bursts_;
    std::vector<Box> boxes_;
};
