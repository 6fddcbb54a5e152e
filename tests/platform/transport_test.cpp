// The transport's promises on the loopback, on the platform it is built for: a program of its own
// without a test framework, as the file seam's test is, so that another edition's build can run it
// where the Linux build runs it in its tests. Everything goes to 127.0.0.1.
//
// With --listen PORT or --connect PORT it is instead one side of a fixed exchange with another
// process (transport_exchange.h), which may be another edition's build of this program
// (transport_across.sh runs the two).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/platform/Transport.h"
#include "transport_exchange.h"

using platform::Delivery;
using platform::Transport;
using platform::TransportEvent;
using Kind = TransportEvent::Kind;
using Clock = std::chrono::steady_clock;

namespace {

int Passed = 0, Failed = 0;

void Check(bool ok, const std::string& what) {
    ++(ok ? Passed : Failed);
    if (!ok) std::printf("FAILED: %s\n", what.c_str());
}

// Silent peers are given up after this long here, so that the cases that wait for it are short.
constexpr uint32_t SilenceMs = 1000;

// A transport and everything its Poll has handed over.
struct Side {
    explicit Side(std::unique_ptr<Transport> net = nullptr) : Net(std::move(net)) {}

    std::unique_ptr<Transport> Net;
    std::vector<TransportEvent> Events;

    void Pump() {
        TransportEvent event;
        while (Net && Net->Poll(event)) Events.push_back(std::move(event));
    }
    int Count(Kind kind, int32_t peer = -1) const {
        int count = 0;
        for (const TransportEvent& event : Events) count += event.What == kind && (peer < 0 || event.Peer == peer);
        return count;
    }
    int32_t FirstPeer(Kind kind) const {
        for (const TransportEvent& event : Events)
            if (event.What == kind) return event.Peer;
        return -1;
    }
    std::vector<std::string> Received(int32_t peer) const {
        std::vector<std::string> texts;
        for (const TransportEvent& event : Events)
            if (event.What == Kind::Received && event.Peer == peer) texts.emplace_back(event.Data.begin(), event.Data.end());
        return texts;
    }
};

// Polls every side until `done` or the time is up; true when done.
bool PumpUntil(std::vector<Side*> sides, const std::function<bool()>& done, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (Side* side : sides) side->Pump();
        if (done()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Send(Side& side, int32_t peer, const std::string& text, Delivery delivery) {
    side.Net->Send(peer, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), delivery);
}

std::unique_ptr<Transport> Listen(int32_t maxPeers) {
    std::string error;
    auto transport = platform::ListenTransport("127.0.0.1", 0, maxPeers, error, SilenceMs);
    if (!transport) std::printf("listen: %s\n", error.c_str());
    return transport;
}

std::unique_ptr<Transport> Connect(uint16_t port) {
    std::string error;
    auto transport = platform::ConnectTransport("127.0.0.1", port, error, SilenceMs);
    if (!transport) std::printf("connect: %s\n", error.c_str());
    return transport;
}

std::string Numbered(const char* what, int n) { return std::string(what) + " " + std::to_string(n); }

// Two peers of a listener for two: packets both ways, in order when reliable, the size bounds; a
// third is not answered and gives up; a dropped peer and a closed one are seen as Disconnected on
// both sides; a connect to a port nobody listens on gives up.
void Session() {
    Side host(Listen(2)), first, second;
    Check(host.Net != nullptr, "a listener on 127.0.0.1 and a port the system chooses is made");
    if (!host.Net) return;
    const uint16_t port = host.Net->LocalPort();
    Check(port != 0, "the listener says which port it got");
    first.Net = Connect(port);
    second.Net = Connect(port);
    Check(first.Net && second.Net, "two connects to the listener start");
    if (!first.Net || !second.Net) return;
    Check(first.Net->LocalPort() != 0 && first.Net->LocalPort() != second.Net->LocalPort(),
          "each connecting side says the port it sends from");
    const bool connected = PumpUntil({&host, &first, &second}, [&] {
        return host.Count(Kind::Connected) == 2 && first.Count(Kind::Connected) == 1 && second.Count(Kind::Connected) == 1;
    }, 3000);
    Check(connected, "both connect, and the listener sees two peers");
    if (!connected) return;

    // The listener's numbers for the two, told apart by the port each sends from.
    int32_t toFirst = -1, toSecond = -1;
    for (const TransportEvent& event : host.Events) {
        const std::string address = host.Net->PeerAddress(event.Peer);
        if (address == "127.0.0.1:" + std::to_string(first.Net->LocalPort())) toFirst = event.Peer;
        if (address == "127.0.0.1:" + std::to_string(second.Net->LocalPort())) toSecond = event.Peer;
    }
    Check(toFirst >= 0 && toSecond >= 0 && toFirst != toSecond, "the listener names each peer's address and port");
    const int32_t firstToHost = first.FirstPeer(Kind::Connected), secondToHost = second.FirstPeer(Kind::Connected);

    // Both ways, both kinds; a run of reliable packets in the order sent; the largest of each kind
    // arrives whole, one byte more is not sent.
    const int runLength = 40;
    for (int n = 0; n < runLength; ++n) {
        Send(first, firstToHost, Numbered("first", n), Delivery::Reliable);
        Send(host, toSecond, Numbered("host", n), Delivery::Reliable);
    }
    Send(second, secondToHost, "second unreliable", Delivery::Unreliable);
    Send(host, toFirst, "host unreliable", Delivery::Unreliable);
    const std::string largestReliable(platform::MaxReliablePacket, 'R'), largestUnreliable(platform::MaxUnreliablePacket, 'U');
    Send(first, firstToHost, largestReliable + "!", Delivery::Reliable);
    Send(first, firstToHost, largestUnreliable + "!", Delivery::Unreliable);
    Send(first, firstToHost, largestReliable, Delivery::Reliable);
    Send(first, firstToHost, largestUnreliable, Delivery::Unreliable);
    Send(first, firstToHost, "after the largest", Delivery::Reliable);
    const bool delivered = PumpUntil({&host, &first, &second}, [&] {
        const auto fromFirst = host.Received(toFirst);
        return !fromFirst.empty() && fromFirst.back() == "after the largest" &&
               static_cast<int>(second.Received(secondToHost).size()) == runLength &&
               host.Count(Kind::Received, toSecond) >= 1 && first.Count(Kind::Received) >= 1;
    }, 3000);
    Check(delivered, "reliable and unreliable packets arrive both ways");
    std::vector<std::string> run;
    for (int n = 0; n < runLength; ++n) run.push_back(Numbered("host", n));
    Check(second.Received(secondToHost) == run, "reliable packets arrive once each, in the order sent");
    const std::vector<std::string> fromFirst = host.Received(toFirst);
    const auto has = [&](const std::string& text) { return std::find(fromFirst.begin(), fromFirst.end(), text) != fromFirst.end(); };
    Check(has(largestReliable) && has(largestUnreliable), "the largest packet of each kind arrives whole");
    Check(std::none_of(fromFirst.begin(), fromFirst.end(), [](const std::string& text) { return text.back() == '!'; }),
          "a packet over its kind's bound is not sent");
    Check(host.Received(toSecond) == std::vector<std::string>{"second unreliable"} &&
              first.Received(firstToHost) == std::vector<std::string>{"host unreliable"},
          "an unreliable packet arrives from the peer it was sent by");

    // A third is not answered, and its connect gives up after the silence; meanwhile a connect to
    // a port nobody listens on (one that was just given up) gives up the same way.
    Side third(Connect(port)), nobody;
    {
        Side closed(Listen(1));
        const uint16_t freed = closed.Net ? closed.Net->LocalPort() : 0;
        closed.Net.reset();
        nobody.Net = Connect(freed);
    }
    const auto asked = Clock::now();
    const bool gaveUp = PumpUntil({&host, &first, &second, &third, &nobody}, [&] {
        return third.Count(Kind::Disconnected) == 1 && nobody.Count(Kind::Disconnected) == 1;
    }, static_cast<int>(SilenceMs) + 2000);
    const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    std::printf("unanswered connects gave up after %lld ms (silence %u ms)\n", static_cast<long long>(waitedMs), SilenceMs);
    Check(gaveUp, "a connect beyond the listener's peers, and one to a port nobody listens on, end in Disconnected");
    Check(third.Count(Kind::Connected) == 0 && nobody.Count(Kind::Connected) == 0 && host.Count(Kind::Connected) == 2,
          "neither connects, and the full listener takes no third peer");
    Check(waitedMs >= SilenceMs / 2, "an unanswered connect is given its time before it ends");

    // The listener drops the second after a last word, which still arrives; then nothing more is
    // sent to it, and both sides see the end.
    Send(host, toSecond, "last word", Delivery::Reliable);
    host.Net->Drop(toSecond);
    Send(host, toSecond, "after the drop", Delivery::Reliable);
    const bool dropped = PumpUntil({&host, &first, &second}, [&] {
        return host.Count(Kind::Disconnected, toSecond) == 1 && second.Count(Kind::Disconnected) == 1;
    }, 3000);
    Check(dropped, "a dropped peer is Disconnected on both sides");
    const auto toSecondLast = second.Received(secondToHost);
    Check(!toSecondLast.empty() && toSecondLast.back() == "last word", "what was sent before a drop arrives, nothing after");
    Check(host.Net->PeerAddress(toSecond).empty(), "a departed peer's number names nobody");

    // The first side closes its transport: the listener hears of it at once, not after the silence.
    const auto closing = Clock::now();
    first.Net.reset();
    const bool closed = PumpUntil({&host}, [&] { return host.Count(Kind::Disconnected, toFirst) == 1; }, 3000);
    const auto closedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closing).count();
    Check(closed && closedMs < SilenceMs, "a closed transport's peer is Disconnected before the silence runs out");
    Check(host.Count(Kind::Disconnected) == 2, "each departure is told once");
}

void Refusals() {
    std::string error;
    Check(!platform::ListenTransport("127.0.0.1", 0, 0, error) && !error.empty(), "a listener for no peers is refused");
    Side taken(Listen(1));
    if (taken.Net) {
        error.clear();
        Check(!platform::ListenTransport("127.0.0.1", taken.Net->LocalPort(), 1, error) && !error.empty(),
              "a port already taken cannot be had, with a message");
    }
    error.clear();
    Check(!platform::ConnectTransport("", 1, error) && !error.empty(), "a connect without a host is refused");
}

}  // namespace

int main(int argc, char** argv) {
    if (!platform::TransportAvailable()) {
        std::printf("this edition has no transport\n");
        return 1;
    }
    if (argc == 3) {
        const std::string option = argv[1];
        char* end = nullptr;
        const unsigned long port = std::strtoul(argv[2], &end, 10);
        const bool listen = option == "--listen", connect = option == "--connect";
        if ((listen || connect) && *argv[2] && !*end && port <= 65535 && (listen || port > 0))
            return transport_exchange::Run(listen ? transport_exchange::Role::Listener : transport_exchange::Role::Connector,
                                           static_cast<uint16_t>(port));
    }
    if (argc != 1) {
        std::printf("usage: transport-test [--listen PORT | --connect PORT]\n");
        return 2;
    }
    const auto start = Clock::now();
    Session();
    Refusals();
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("%d passed, %d failed (%lld ms)\n", Passed, Failed, static_cast<long long>(tookMs));
    return Failed == 0 ? 0 : 1;
}
