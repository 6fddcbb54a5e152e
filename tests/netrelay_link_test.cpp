// The network relay (hoshi-netrelay) between two transports on the loopback: a bad link that the
// transport still carries, the delay it adds, and a load like four game processes' that it passes
// without holding packets up. The relay runs as its own process, tied to the test by its standard
// input, and prints what it counted when that closes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/platform/Transport.h"

extern char** environ;

using platform::Delivery;
using platform::Transport;
using platform::TransportEvent;
using Kind = TransportEvent::Kind;
using Clock = std::chrono::steady_clock;

namespace {

// One relay process: its port, and at the end its counts.
class RelayProcess {
public:
    RelayProcess(uint16_t target, const std::vector<std::string>& conditions) {
        std::vector<std::string> arguments = {HOSHI_NETRELAY, "--target", "127.0.0.1:" + std::to_string(target),
                                              "--duration", "60"};
        arguments.insert(arguments.end(), conditions.begin(), conditions.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        if (posix_spawn(&Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        Input = input[1];
        Output = output[0];
        const std::string first = ReadUntil([](const std::string& text) { return text.find('\n') != std::string::npos; });
        const std::string prefix = "listening 127.0.0.1:";
        if (first.rfind(prefix, 0) == 0) Port = static_cast<uint16_t>(std::stoi(first.substr(prefix.size())));
    }

    ~RelayProcess() {
        if (Input >= 0) close(Input);
        if (Pid > 0 && waitpid(Pid, nullptr, WNOHANG) == 0) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
        if (Output >= 0) close(Output);
    }

    uint16_t Port = 0;

    // Closes its standard input, as a test that ends does, and reads the counts it prints.
    std::map<std::string, double> Finish() {
        close(Input);
        Input = -1;
        std::istringstream lines(ReadUntil([](const std::string&) { return false; }));
        std::map<std::string, double> counts;
        std::string name;
        double value = 0;
        while (lines >> name >> value) counts[name] = value;
        int status = -1;
        waitpid(Pid, &status, 0);
        Pid = -1;
        counts["exit"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return counts;
    }

private:
    // What it prints until `enough` says so or its output ends, for at most five seconds.
    std::string ReadUntil(const std::function<bool(const std::string&)>& enough) {
        std::string text;
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Output >= 0 && !enough(text) && Clock::now() < end) {
            pollfd ready{Output, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(Output, chunk, sizeof chunk);
            if (got <= 0) break;
            text.append(chunk, static_cast<size_t>(got));
        }
        return text;
    }

    pid_t Pid = -1;
    int Input = -1, Output = -1;
};

struct Side {
    explicit Side(std::unique_ptr<Transport> net = nullptr) : Net(std::move(net)) {}

    std::unique_ptr<Transport> Net;
    std::vector<TransportEvent> Events;
    int32_t Peer = -1;  // the first peer that connected

    void Pump() {
        TransportEvent event;
        while (Net->Poll(event)) {
            if (event.What == Kind::Connected && Peer < 0) Peer = event.Peer;
            Events.push_back(std::move(event));
        }
    }
    std::vector<std::string> Received() const {
        std::vector<std::string> texts;
        for (const TransportEvent& event : Events)
            if (event.What == Kind::Received) texts.emplace_back(event.Data.begin(), event.Data.end());
        return texts;
    }
    void Send(int32_t peer, const std::string& text, Delivery delivery) {
        Net->Send(peer, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), delivery);
    }
};

bool PumpUntil(const std::vector<Side*>& sides, const std::function<bool()>& done, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (Side* side : sides) side->Pump();
        if (done()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::unique_ptr<Transport> Listen(int32_t maxPeers) {
    std::string error;
    auto transport = platform::ListenTransport("127.0.0.1", 0, maxPeers, error);
    EXPECT_TRUE(transport) << error;
    return transport;
}

std::unique_ptr<Transport> Connect(uint16_t port) {
    std::string error;
    auto transport = platform::ConnectTransport("127.0.0.1", port, error);
    EXPECT_TRUE(transport) << error;
    return transport;
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

}  // namespace

TEST(NetRelay, TheTransportDeliversEveryReliablePacketInOrderThroughTenPercentLoss) {
    Side host(Listen(1));
    ASSERT_TRUE(host.Net);
    RelayProcess relay(host.Net->LocalPort(), {"--loss", "10", "--delay", "5", "--jitter", "3", "--seed", "11"});
    ASSERT_NE(relay.Port, 0) << "the relay did not say its port";
    Side guest(Connect(relay.Port));
    ASSERT_TRUE(guest.Net);
    ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return host.Peer >= 0 && guest.Peer >= 0; }, 8000))
        << "no connection through the relay";

    const int packets = 150;
    std::vector<std::string> fromHost, fromGuest;
    for (int n = 0; n < packets; ++n) {
        fromHost.push_back("host " + std::to_string(n));
        fromGuest.push_back("guest " + std::to_string(n));
        host.Send(host.Peer, fromHost.back(), Delivery::Reliable);
        guest.Send(guest.Peer, fromGuest.back(), Delivery::Reliable);
        // At a game's pace, a few packets a frame.
        if (n % 4 == 3) PumpUntil({&host, &guest}, [] { return false; }, 16);
    }
    EXPECT_TRUE(PumpUntil({&host, &guest}, [&] {
        return host.Received().size() == fromGuest.size() && guest.Received().size() == fromHost.size();
    }, 10000));
    EXPECT_EQ(host.Received(), fromGuest);
    EXPECT_EQ(guest.Received(), fromHost);

    auto counts = relay.Finish();
    EXPECT_EQ(counts["exit"], 0) << "the relay ends with 0 when its input closes";
    // The loss was real, and every datagram is accounted for (ENet packs several packets into one).
    for (const std::string way : {"up", "down"}) {
        SCOPED_TRACE(way);
        const double received = counts[way + "_packets"];
        EXPECT_GT(counts[way + "_lost"], 0);
        EXPECT_EQ(counts[way + "_delivered"] + counts[way + "_lost"] + counts[way + "_lost_in_burst"] +
                      counts[way + "_overflowed"] + counts[way + "_held_at_end"],
                  received);
        EXPECT_GT(counts[way + "_bytes"], received * 10);
    }
    EXPECT_EQ(counts["clients"], 1);
}

TEST(NetRelay, ARoundTripAtFiftyMillisecondsEachWayTakesAboutAHundred) {
    Side host(Listen(1));
    ASSERT_TRUE(host.Net);
    RelayProcess relay(host.Net->LocalPort(), {"--delay", "50", "--jitter", "10"});
    ASSERT_NE(relay.Port, 0);
    Side guest(Connect(relay.Port));
    ASSERT_TRUE(guest.Net);
    ASSERT_TRUE(PumpUntil({&host, &guest}, [&] { return host.Peer >= 0 && guest.Peer >= 0; }, 8000));

    // One ping at a time: the host answers each at once.
    std::vector<double> roundTrips;
    for (int n = 0; n < 15; ++n) {
        const std::string ping = "ping " + std::to_string(n);
        const auto sent = Clock::now();
        guest.Send(guest.Peer, ping, Delivery::Unreliable);
        const bool answered = PumpUntil({&host, &guest}, [&] {
            const auto asked = host.Received();
            if (!asked.empty() && asked.back() == ping && host.Events.back().What == Kind::Received) {
                host.Events.clear();
                host.Send(host.Peer, ping, Delivery::Unreliable);
            }
            const auto answers = guest.Received();
            return !answers.empty() && answers.back() == ping;
        }, 1000);
        if (answered) roundTrips.push_back(Milliseconds(Clock::now() - sent));
    }
    ASSERT_GE(roundTrips.size(), 12u) << "pings on a link that loses nothing went unanswered";
    const double median = Percentile(roundTrips, 0.5), least = Percentile(roundTrips, 0);
    std::printf("round trips through the relay at 50 ± 10 ms each way: median %.1f ms, least %.1f, most %.1f\n", median,
                least, Percentile(roundTrips, 1));
    EXPECT_GE(least, 79.0) << "a packet left the relay before its time";
    EXPECT_GE(median, 85.0);
    EXPECT_LE(median, 140.0);
}

// Four peers sending 60 packets a second each, as four game processes do, through a relay that adds
// nothing: it must hand on every packet as it comes.
TEST(NetRelay, FourPeersAtSixtyPacketsASecondAreNotHeldUp) {
    Side host(Listen(4));
    ASSERT_TRUE(host.Net);
    RelayProcess relay(host.Net->LocalPort(), {});
    ASSERT_NE(relay.Port, 0);
    std::vector<Side> guests(4);
    std::vector<Side*> all = {&host};
    for (Side& guest : guests) {
        guest.Net = Connect(relay.Port);
        ASSERT_TRUE(guest.Net);
        all.push_back(&guest);
    }
    ASSERT_TRUE(PumpUntil(all, [&] {
        return std::all_of(guests.begin(), guests.end(), [](const Side& guest) { return guest.Peer >= 0; });
    }, 8000));

    // Each guest stamps its packets; the host echoes each at once; the guest measures the round trip.
    std::vector<double> roundTrips;
    const auto start = Clock::now();
    const int frames = 90;
    // The frames, then a tenth of a second for the last echoes.
    for (int frame = 0; frame < frames + 6; ++frame) {
        const std::string stamp = std::to_string(Milliseconds(Clock::now() - start));
        if (frame < frames)
            for (Side& guest : guests) guest.Send(guest.Peer, stamp + std::string(24, '.'), Delivery::Unreliable);
        const auto frameEnd = start + std::chrono::microseconds(16667 * (frame + 1));
        while (Clock::now() < frameEnd) {
            host.Pump();
            for (const TransportEvent& event : host.Events)
                if (event.What == Kind::Received) host.Net->Send(event.Peer, event.Data, Delivery::Unreliable);
            host.Events.clear();
            for (Side& guest : guests) {
                guest.Pump();
                for (const std::string& echo : guest.Received())
                    roundTrips.push_back(Milliseconds(Clock::now() - start) - std::stod(echo));
                guest.Events.clear();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    auto counts = relay.Finish();
    const double p99 = Percentile(roundTrips, 0.99);
    std::printf("4 peers x 60 packets/s through the relay: %zu echoes of %d, round trip median %.2f ms, p99 %.2f ms; "
                "the relay came late by at most %.2f ms up, %.2f ms down\n",
                roundTrips.size(), 4 * frames, Percentile(roundTrips, 0.5), p99, counts["up_late_ms_max"],
                counts["down_late_ms_max"]);
    EXPECT_EQ(counts["clients"], 4);
    for (const std::string way : {"up", "down"}) {
        SCOPED_TRACE(way);
        EXPECT_GE(counts[way + "_packets"], 4 * frames * 9 / 10);
        EXPECT_EQ(counts[way + "_delivered"] + counts[way + "_held_at_end"], counts[way + "_packets"])
            << "the relay dropped packets on a link that loses none";
    }
    // ENet itself may drop a few unreliable packets when the round trip swings on a busy machine.
    EXPECT_GE(roundTrips.size(), 4u * frames * 8 / 10);
// Generous bounds for a loaded machine; a relay that waited per packet or slept in long steps
    // would miss them by far.
    EXPECT_LT(counts["up_late_ms_max"], 30);
    EXPECT_LT(counts["down_late_ms_max"], 30);
    EXPECT_LT(Percentile(roundTrips, 0.5), 15);
}
