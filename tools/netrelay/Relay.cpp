#include "tools/netrelay/Relay.h"

#include <algorithm>

#include "kit/platform/Timing.h"

namespace netrelay {

namespace {

constexpr uint32_t Loopback = 0x7F000001;
// Bounds on what strangers or a flood can make the relay hold: sockets and packets.
constexpr size_t MaxClients = 64;
constexpr size_t MaxHeld = 65536;
constexpr size_t LargestDatagram = 65536;
// A wake at least this often, so that a stop request caught between two waits is seen soon.
constexpr int LongestWaitMs = 100;

}  // namespace

std::unique_ptr<Relay> Relay::Open(const RelayOptions& options, std::string& error) {
    auto listening = platform::UdpSocket::Open({Loopback, options.ListenPort}, error);
    if (!listening) return nullptr;
    return std::unique_ptr<Relay>(new Relay(options, std::move(listening)));
}

// Each direction draws from a seed of its own, so that traffic one way never changes the fates of
// the other.
Relay::Relay(const RelayOptions& options, std::unique_ptr<platform::UdpSocket> listening)
    : Options(options), Listening(std::move(listening)),
      Shapers{LinkShaper(options.Up, options.Seed * 2), LinkShaper(options.Down, options.Seed * 2 + 1)},
      Buffer(LargestDatagram) {
    Sockets.push_back(Listening.get());
}

void Relay::Run(const std::function<bool()>& stop, bool watchInput) {
    StartNs = platform::SteadyNanoseconds();
    const uint64_t endNs = StartNs + static_cast<uint64_t>(Options.DurationS * 1e9);
    for (;;) {
        uint64_t now = platform::SteadyNanoseconds();
        SendDue(now);
        if (now >= endNs || stop()) break;
        platform::WaitForDatagrams(Sockets, WaitMs(now, endNs), watchInput);
        now = platform::SteadyNanoseconds();
        ReceiveAll(now);
    }
    for (; !Queue.empty(); Queue.pop()) ++Counts[Queue.top().Way].HeldAtEnd;
}

// Until the next packet is due, rounded up: a packet leaves at most a millisecond late, and the
// relay never spins.
int Relay::WaitMs(uint64_t nowNs, uint64_t endNs) const {
    uint64_t until = endNs;
    if (!Queue.empty()) until = std::min(until, Queue.top().DueNs);
    const uint64_t waitNs = until > nowNs ? until - nowNs : 0;
    return static_cast<int>(std::min<uint64_t>((waitNs + 999'999) / 1'000'000, LongestWaitMs));
}

void Relay::ReceiveAll(uint64_t nowNs) {
    platform::UdpAddress from;
    while (const auto length = Listening->ReceiveFrom(from, Buffer)) {
        const size_t client = ClientFor(from);
        if (client < ClientList.size()) Take(ToTarget, client, *length, nowNs);
    }
    for (size_t client = 0; client < ClientList.size(); ++client)
        while (const auto length = ClientList[client].Upstream->ReceiveFrom(from, Buffer))
            if (from == Options.Target) Take(ToClient, client, *length, nowNs);
}

// The client's index, a new client getting its own socket towards the target; ClientList.size()
// when no more can be had.
size_t Relay::ClientFor(const platform::UdpAddress& address) {
    for (size_t i = 0; i < ClientList.size(); ++i)
        if (ClientList[i].Address == address) return i;
    if (ClientList.size() == MaxClients) return ClientList.size();
    std::string error;
    auto upstream = platform::UdpSocket::Open({Loopback, 0}, error);
    if (!upstream) return ClientList.size();
    Sockets.push_back(upstream.get());
    ClientList.push_back({address, std::move(upstream)});
    return ClientList.size() - 1;
}

void Relay::Take(Direction way, size_t clientIndex, size_t length, uint64_t nowNs) {
    DirectionCounts& counts = Counts[way];
    ++counts.Packets;
    counts.Bytes += length;
    const Fate fate = Shapers[way].Next(nowNs - StartNs);
    switch (fate.What) {
    case Fate::Kind::Lost:
        ++counts.Lost;
        return;
    case Fate::Kind::LostInBurst:
        ++counts.LostInBurst;
        return;
    case Fate::Kind::Held:
    case Fate::Kind::Overtaking:
        break;
    }
    if (Queue.size() == MaxHeld) {
        ++counts.Overflowed;
        return;
    }
    Queue.push({nowNs + fate.DelayNs, NextOrder++, way, clientIndex,
                std::vector<uint8_t>(Buffer.begin(), Buffer.begin() + static_cast<ptrdiff_t>(length))});
}

void Relay::SendDue(uint64_t nowNs) {
    while (!Queue.empty() && Queue.top().DueNs <= nowNs) {
        const Held& held = Queue.top();
        DirectionCounts& counts = Counts[held.Way];
        const Client& client = ClientList[held.ClientIndex];
        const bool sent = held.Way == ToTarget ? client.Upstream->SendTo(Options.Target, held.Bytes)
                                               : Listening->SendTo(client.Address, held.Bytes);
        ++(sent ? counts.Delivered : counts.Overflowed);
        counts.LatestNs = std::max(counts.LatestNs, nowNs - held.DueNs);
        Queue.pop();
    }
}

}  // namespace netrelay
