/*
 * Every transport handed out is an Endpoint that forwards its sends, polls and drops to the
 * network under its index. The network keeps one Box per index, holding the peer links and an
 * inbox of events keyed by arrival time, then by a running send counter. Time moves only through
 * AdvanceTo, and Poll hands out only events already due. Connect wires both sides' peer numbers at
 * once. Send draws jitter, loss and doubling from one seeded generator, so the same calls in the
 * same order give the same draws. Destroying an Endpoint closes its box, which first drops every
 * peer.
 */
#include "tests/session/SimulatedNetwork.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// One side's transport: it hands everything to the network, which knows both sides.
class SimulatedNetwork::Endpoint : public platform::Transport {
public:
    Endpoint(SimulatedNetwork& network, int32_t id) : network_(network), id_(id) {}
    // Destroying the transport is how a machine leaves: Close tells each open peer after one
    // delay, unless this side is cut.
    ~Endpoint() override { network_.Close(id_); }

    void Send(int32_t peer, std::span<const uint8_t> data, platform::Delivery delivery) override {
        network_.Send(id_, peer, {data.begin(), data.end()}, delivery);
    }
    bool Poll(platform::TransportEvent& event) override { return network_.Poll(id_, event); }
    void Drop(int32_t peer) override { network_.Drop(id_, peer); }
    uint16_t LocalPort() const override { return static_cast<uint16_t>(40000 + id_); }
    std::string PeerAddress(int32_t peer) const override { return "127.0.0.1:" + std::to_string(40000 + peer); }
    int32_t Id() const { return id_; }

private:
    SimulatedNetwork& network_;
    int32_t id_;
};

namespace {

using Kind = platform::TransportEvent::Kind;

// A reliable packet "lost" arrives this much later, as when it is sent again.
constexpr int64_t ResendMicros = 60'000;

}  // namespace

SimulatedNetwork::SimulatedNetwork(uint64_t seed, LinkConditions conditions)
    : conditions_(conditions), random_(seed) {}

SimulatedNetwork::~SimulatedNetwork() = default;

void SimulatedNetwork::LoseBurst(int64_t from, int64_t micros) { bursts_.emplace_back(from, from + micros); }

std::unique_ptr<platform::Transport> SimulatedNetwork::Listen() {
    return std::make_unique<Endpoint>(*this, AddEndpoint());
}

std::unique_ptr<platform::Transport> SimulatedNetwork::Connect(const platform::Transport& host) {
    const int32_t hostId = EndpointOf(host);
    const int32_t id = AddEndpoint();
    // References are taken only after AddEndpoint, because its emplace_back can move every Box.
    Box& hostBox = boxes_[hostId];
    Box& box = boxes_[id];
    // The client's number at the host is the host's peer count before it, so the third client to
    // connect is peer 2 there, while each client knows the host as its peer 0.
    const auto hostPeer = static_cast<int32_t>(hostBox.Peers.size());
    hostBox.Peers.push_back({id, 0});
    box.Peers.push_back({hostId, hostPeer});
    // The host hears of the connection after one way, the client after the way back.
    Deliver(hostId, now_ + conditions_.DelayMicros, {Kind::Connected, hostPeer, {}});
    Deliver(id, now_ + 2 * conditions_.DelayMicros, {Kind::Connected, 0, {}});
    return std::make_unique<Endpoint>(*this, id);
}

void SimulatedNetwork::Cut(const platform::Transport& endpoint) { boxes_[EndpointOf(endpoint)].Cut = true; }

int64_t SimulatedNetwork::BytesSent(const platform::Transport& endpoint, int32_t peer) const {
    return boxes_[EndpointOf(endpoint)].Peers.at(peer).BytesSent;
}

int32_t SimulatedNetwork::AddEndpoint() {
    boxes_.emplace_back();
    return static_cast<int32_t>(boxes_.size() - 1);
}

int32_t SimulatedNetwork::EndpointOf(const platform::Transport& transport) const {
    const auto* endpoint = dynamic_cast<const Endpoint*>(&transport);
    if (!endpoint) throw std::logic_error("not a transport of this network");
    return endpoint->Id();
}

void SimulatedNetwork::Deliver(int32_t endpoint, int64_t at, platform::TransportEvent event) {
    // The send counter makes every key unique and keeps events due at the same microsecond in the
    // order they were scheduled.
    boxes_[endpoint].Inbox.emplace(std::make_pair(at, sent_++), std::move(event));
}

int64_t SimulatedNetwork::Arrival() {
    int64_t jitter = 0;
    if (conditions_.JitterMicros > 0)
        jitter = std::uniform_int_distribution<int64_t>(-conditions_.JitterMicros, conditions_.JitterMicros)(random_);
    // With 20 ms delay and 30 ms jitter, a draw of -25 ms gives max(0, -5 ms), so the packet is
    // due at once rather than in the past.
    return now_ + std::max<int64_t>(0, conditions_.DelayMicros + jitter);
}

void SimulatedNetwork::Send(int32_t from, int32_t peer, std::vector<uint8_t> data, platform::Delivery delivery) {
    Box& box = boxes_[from];
    if (!box.Open || peer < 0 || peer >= static_cast<int32_t>(box.Peers.size()) || !box.Peers[peer].Open) return;
    PeerLink& link = box.Peers[peer];
    link.BytesSent += static_cast<int64_t>(data.size());
    // Bytes were counted before this check, so a cut endpoint's traffic still shows in BytesSent,
    // though nothing arrives and no random draw is spent.
    if (box.Cut || boxes_[link.Endpoint].Cut) return;
    std::uniform_real_distribution<double> chance(0, 1);
    int64_t at = Arrival();
    int64_t burstEnd = 0;
    for (const auto& [start, end] : bursts_)
        if (now_ >= start && now_ < end) burstEnd = end;
    if (delivery == platform::Delivery::Unreliable) {
        if (burstEnd > 0 || chance(random_) < conditions_.Loss) return;
        if (chance(random_) < conditions_.Doubling) Deliver(link.Endpoint, Arrival(), {Kind::Received, link.TheirPeer, data});
    } else {
        // A reliable packet sent 3.5 s into a burst from 3 s to 4 s, with 20 ms delay, is due no
        // earlier than 4.02 s.
        at = std::max(at, burstEnd + conditions_.DelayMicros);
        while (chance(random_) < conditions_.Loss) at += ResendMicros;
        // Holding each reliable packet to the previous one's arrival, with the send counter
        // breaking ties, keeps reliable packets on a link in order.
        at = std::max(at, link.LastReliable);
        link.LastReliable = at;
    }
    Deliver(link.Endpoint, at, {Kind::Received, link.TheirPeer, std::move(data)});
}

bool SimulatedNetwork::Poll(int32_t endpoint, platform::TransportEvent& event) {
    auto& inbox = boxes_[endpoint].Inbox;
    if (inbox.empty() || inbox.begin()->first.first > now_) return false;
    event = std::move(inbox.begin()->second);
    inbox.erase(inbox.begin());
    // The receiver's link closes only when it polls the Disconnected event; until then its sends
    // on that link still go out.
    if (event.What == Kind::Disconnected) boxes_[endpoint].Peers[event.Peer].Open = false;
    return true;
}

void SimulatedNetwork::Drop(int32_t endpoint, int32_t peer) {
    Box& box = boxes_[endpoint];
    if (peer < 0 || peer >= static_cast<int32_t>(box.Peers.size()) || !box.Peers[peer].Open) return;
    PeerLink& link = box.Peers[peer];
    link.Open = false;
    Deliver(endpoint, now_, {Kind::Disconnected, peer, {}});
    if (!box.Cut) Deliver(link.Endpoint, now_ + conditions_.DelayMicros, {Kind::Disconnected, link.TheirPeer, {}});
}

void SimulatedNetwork::Close(int32_t endpoint) {
    Box& box = boxes_[endpoint];
    for (int32_t peer = 0; peer < static_cast<int32_t>(box.Peers.size()); ++peer) Drop(endpoint, peer);
    box.Open = false;
    // Clearing the inbox after the drops also discards the Disconnected events they just queued
    // for this endpoint.
    box.Inbox.clear();
}
