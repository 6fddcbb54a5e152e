// The exchange runs both ways at once. Each side sends a run of reliable packets of growing size,
// across the size where ENet starts to split a packet and ending with the largest one, and the
// largest unreliable packet again and again until the other side says one arrived, as a session
// repeats its inputs. A side is finished when it has the other's run whole and in order, has heard
// one of its unreliable packets and has been told that its own were heard; it says so, and once both
// have, the listener ends the connection, so that each side also sees the other leave.
#include "transport_exchange.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/platform/Transport.h"

namespace transport_exchange {

namespace {

using platform::Delivery;
using platform::Transport;
using platform::TransportEvent;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int RunLength = 40;
// A peer gone is noticed well before the exchange's time is up; the time is long enough for a
// program under wine to start on a busy machine.
constexpr uint32_t SilenceMs = 5000;
constexpr auto TimeLimit = std::chrono::seconds(30);
constexpr auto UnreliableEvery = std::chrono::milliseconds(20);
const std::string HeardWord = "heard your unreliable packets";
const std::string FinishedWord = "finished";

const char* Name(Role role) { return role == Role::Listener ? "listener" : "connector"; }
Role Other(Role role) { return role == Role::Listener ? Role::Connector : Role::Listener; }

// A packet's head names it; the rest differs by position and by sender, so that a packet cut short,
// shifted, mixed with another or sent back to where it came from does not pass.
Bytes Filled(const std::string& head, size_t size, Role from) {
    Bytes bytes(head.begin(), head.end());
    const unsigned salt = from == Role::Listener ? 0x5A : 0xA5;
    for (size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<uint8_t>((i * 131 + (i >> 8)) ^ salt));
    return bytes;
}

Bytes ReliablePacket(Role from, int n) {
    const size_t size = n == RunLength - 1 ? platform::MaxReliablePacket : 24 + static_cast<size_t>(n) * 41;
    return Filled("reliable " + std::to_string(n) + " from " + Name(from) + ";", size, from);
}

Bytes UnreliablePacket(Role from, int n) {
    return Filled("unreliable " + std::to_string(n) + " from " + Name(from) + ";", platform::MaxUnreliablePacket, from);
}

bool Says(const Bytes& data, const std::string& word) { return data == Bytes(word.begin(), word.end()); }

bool StartsWith(const Bytes& data, const std::string& head) {
    return data.size() >= head.size() && std::equal(head.begin(), head.end(), data.begin());
}

// The number in a packet's head after `kind`, or -1.
int NumberAfter(const Bytes& data, const std::string& kind) {
    int n = 0;
    size_t i = kind.size() + 1;
    if (!StartsWith(data, kind + " ") || i >= data.size()) return -1;
    for (; i < data.size() && data[i] >= '0' && data[i] <= '9' && n < 1000000; ++i) n = n * 10 + (data[i] - '0');
    return i < data.size() && data[i] == ' ' ? n : -1;
}

class Exchange {
public:
    Exchange(Role role, Transport& net) : Self(role), Net(net) {}

    int Run() {
        const auto start = Clock::now();
        auto nextUnreliable = start;
        while (!Ended && Fault.empty() && Clock::now() - start < TimeLimit) {
            TransportEvent event;
            while (Fault.empty() && Net.Poll(event)) Take(event);
            if (Peer >= 0 && !OursHeard && Clock::now() >= nextUnreliable) {
                Send(UnreliablePacket(Self, UnreliableSent++), Delivery::Unreliable);
                nextUnreliable = Clock::now() + UnreliableEvery;
            }
            if (Satisfied() && !FinishedSent) {
                Send(Bytes(FinishedWord.begin(), FinishedWord.end()), Delivery::Reliable);
                FinishedSent = true;
            }
            if (Self == Role::Listener && FinishedSent && OtherFinished && !Dropped) {
                Net.Drop(Peer);
                Dropped = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (Fault.empty() && !(Ended && Satisfied() && OtherFinished)) Fault = Missing();
        if (!Fault.empty()) {
            std::printf("%s FAILED after %lld ms: %s\n", Name(Self), static_cast<long long>(tookMs), Fault.c_str());
            return 1;
        }
        std::printf("%s: the %s's %d reliable packets whole and in order (the last %zu bytes), %d of its unreliable "
                    "packets of %zu bytes; %d of ours sent until it heard one; both finished, and the connection "
                    "ended, in %lld ms\n",
                    Name(Self), Name(Other(Self)), ReliableIn, platform::MaxReliablePacket, UnreliableIn,
                    platform::MaxUnreliablePacket, UnreliableSent, static_cast<long long>(tookMs));
        return 0;
    }

private:
    void Send(const Bytes& data, Delivery delivery) { Net.Send(Peer, data, delivery); }

    bool Satisfied() const { return ReliableIn == RunLength && UnreliableIn > 0 && OursHeard; }

    void Take(const TransportEvent& event) {
        switch (event.What) {
        case TransportEvent::Kind::Connected:
            Connected(event.Peer);
            break;
        case TransportEvent::Kind::Received:
            if (event.Peer != Peer) Fault = "a packet from a peer that never connected";
            else Received(event.Data);
            break;
        case TransportEvent::Kind::Disconnected:
            Ended = true;
            break;
        }
    }

    void Connected(int32_t peer) {
        if (Peer >= 0) {
            Fault = "a second peer connected";
            return;
        }
        Peer = peer;
        // Each edition writes the address in its own way; both must write it alike.
        const std::string address = Net.PeerAddress(peer);
        if (address.rfind("127.0.0.1:", 0) != 0) Fault = "the peer's address reads '" + address + "'";
        for (int n = 0; n < RunLength; ++n) Send(ReliablePacket(Self, n), Delivery::Reliable);
    }

    void Received(const Bytes& data) {
        const Role from = Other(Self);
        if (Says(data, HeardWord)) {
            OursHeard = true;
        } else if (Says(data, FinishedWord)) {
            OtherFinished = true;
        } else if (const int n = NumberAfter(data, "unreliable"); n >= 0) {
            if (data != UnreliablePacket(from, n)) Fault = "unreliable packet " + std::to_string(n) + " arrived changed";
            else if (UnreliableIn++ == 0) Send(Bytes(HeardWord.begin(), HeardWord.end()), Delivery::Reliable);
        } else if (ReliableIn < RunLength && data == ReliablePacket(from, ReliableIn)) {
            ++ReliableIn;
        } else {
            Fault = "after " + std::to_string(ReliableIn) + " reliable packets in order came a packet of " +
                    std::to_string(data.size()) + " bytes that is not the next (it begins '" +
                    std::string(data.begin(), data.begin() + static_cast<ptrdiff_t>(std::min<size_t>(data.size(), 24))) +
                    "')";
        }
    }

    std::string Missing() const {
        std::string missing;
        const auto add = [&](bool lacking, const std::string& what) {
            if (lacking) missing += (missing.empty() ? "" : ", ") + what;
        };
        add(Peer < 0, "no connection");
        add(ReliableIn < RunLength, std::to_string(ReliableIn) + " of " + std::to_string(RunLength) + " reliable packets");
        add(UnreliableIn == 0, "no unreliable packet arrived");
        add(!OursHeard, "ours were not heard");
        add(!OtherFinished, "the " + std::string(Name(Other(Self))) + " did not finish");
        add(!Ended, "the connection did not end");
        return missing;
    }

    Role Self;
    Transport& Net;
    int32_t Peer = -1;
    int ReliableIn = 0;     // of the other's run, whole and in order
    int UnreliableIn = 0;   // the other's, each checked whole
    int UnreliableSent = 0;
    bool OursHeard = false;
    bool FinishedSent = false;
    bool OtherFinished = false;
    bool Dropped = false;
    bool Ended = false;
    std::string Fault;
};

}  // namespace

int Run(Role role, uint16_t port) {
    std::string error;
    std::unique_ptr<Transport> net = role == Role::Listener
                                         ? platform::ListenTransport("127.0.0.1", port, 1, error, SilenceMs)
                                         : platform::ConnectTransport("127.0.0.1", port, error, SilenceMs);
    if (!net) {
        std::printf("%s FAILED: %s\n", Name(role), error.c_str());
        return 1;
    }
    if (role == Role::Listener) {
        std::printf("listening on port %u\n", static_cast<unsigned>(net->LocalPort()));
        std::fflush(stdout);
    }
    return Exchange(role, *net).Run();
}

}  // namespace transport_exchange
