// The network relay's link shaping and its command line (tools/netrelay), without sockets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/netrelay/LinkShaper.h"
#include "tools/netrelay/RelayOptions.h"

using netrelay::Fate;
using netrelay::LinkConditions;
using netrelay::LinkShaper;

namespace {

// Fates carry delays in nanoseconds, so this is one millisecond in those units: a 5 ms delay is
// 5'000'000.
constexpr uint64_t Ms = 1'000'000;

// Lost and Overtaking hold counts while Measure runs and percentages of all packets after it. The
// delay fields cover only Held fates, and MinDelayNs starts at UINT64_MAX so that the first held
// packet sets it.
struct Shares {
    double Lost = 0, Overtaking = 0;
    uint64_t MinDelayNs = UINT64_MAX, MaxDelayNs = 0;
    double MeanDelayMs = 0;
};

// Draws every fate from one shaper with the fixed seed 42, all at time zero, so the same
// conditions give the same shares on each run.
Shares Measure(const LinkConditions& conditions, int packets) {
    LinkShaper shaper(conditions, 42);
    Shares shares;
    int held = 0;
    for (int i = 0; i < packets; ++i) {
        const Fate fate = shaper.Next(0);
        shares.Lost += fate.What == Fate::Kind::Lost;
        shares.Overtaking += fate.What == Fate::Kind::Overtaking;
        // Only held packets feed the delay figures, so lost and overtaking packets do not pull the
        // minimum, maximum or mean.
        if (fate.What != Fate::Kind::Held) continue;
        ++held;
        shares.MinDelayNs = std::min(shares.MinDelayNs, fate.DelayNs);
        shares.MaxDelayNs = std::max(shares.MaxDelayNs, fate.DelayNs);
        shares.MeanDelayMs += static_cast<double>(fate.DelayNs) / Ms;
    }
    // Turns counts into percentages: 2,000 lost of 20,000 becomes 10.
    shares.Lost = 100 * shares.Lost / packets;
    shares.Overtaking = 100 * shares.Overtaking / packets;
    // Dividing by at least one keeps a run with no held packet at a mean of 0 instead of dividing
    // by zero.
    shares.MeanDelayMs /= std::max(held, 1);
    return shares;
}

}  // namespace

TEST(NetRelayShaper, LosesReordersAndDelaysTheSharesAsked) {
    struct Case {
        LinkConditions Conditions;
        double MinDelayMs, MaxDelayMs;
    };
    // The fields in order are delay, jitter, loss and reorder, then burst start and length. For
    // example, delay 50 with jitter 10 must stay within 40 to 60 ms.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0, 0},
        {{50, 10, 5, 0, 0, 0}, 40, 60},
        {{100, 30, 10, 0, 0, 0}, 70, 130},
        {{20, 0, 0, 25, 0, 0}, 20, 20},
        // Jitter larger than the delay is cut at none: a packet is never sent before it came.
        {{5, 10, 0, 0, 0, 0}, 0, 15},
    };
    const int packets = 20000;
    for (const Case& c : cases) {
        const LinkConditions& link = c.Conditions;
        const Shares shares = Measure(link, packets);
        SCOPED_TRACE("delay " + std::to_string(link.DelayMs) + " jitter " + std::to_string(link.JitterMs) + " loss " +
                     std::to_string(link.LossPercent) + " reorder " + std::to_string(link.ReorderPercent));
        EXPECT_NEAR(shares.Lost, link.LossPercent, 1.2);
        // Reordering is drawn among the packets not lost.
        EXPECT_NEAR(shares.Overtaking, link.ReorderPercent * (100 - link.LossPercent) / 100, 1.2);
        EXPECT_GE(shares.MinDelayNs, static_cast<uint64_t>(c.MinDelayMs * Ms));
        EXPECT_LE(shares.MaxDelayNs, static_cast<uint64_t>(c.MaxDelayMs * Ms));
        // The whole range is used, not one end of it.
        EXPECT_LE(shares.MinDelayNs, static_cast<uint64_t>((c.MinDelayMs + 1) * Ms));
        EXPECT_GE(shares.MaxDelayNs + Ms, static_cast<uint64_t>(c.MaxDelayMs * Ms));
        // With delay 5 and jitter 10, negative draws are cut to zero, which moves the mean off 5,
        // so the mean is checked only when jitter does not exceed the delay.
        if (link.JitterMs <= link.DelayMs) {
            EXPECT_NEAR(shares.MeanDelayMs, link.DelayMs, 0.5);
        }
    }
}

TEST(NetRelayShaper, LosesEveryPacketInTheBurstAndNoneOutside) {
    // A burst that starts at 1 s and lasts 0.5 s, with no other loss.
    LinkShaper shaper({0, 0, 0, 0, 1.0, 0.5}, 7);
    int lostBefore = 0, lostInside = 0, lostAfter = 0, inside = 0;
    // Half-millisecond steps over 2 s give 4,000 packets, and the 1,000 of them from 1,000 ms up
    // to 1,500 ms fall inside the burst.
    for (uint64_t at = 0; at < 2000 * Ms; at += Ms / 2) {
        const bool lost = shaper.Next(at).What == Fate::Kind::LostInBurst;
        if (at < 1000 * Ms) {
            lostBefore += lost;
        } else if (at < 1500 * Ms) {
            ++inside;
            lostInside += lost;
        } else {
            lostAfter += lost;
        }
    }
    EXPECT_EQ(lostBefore, 0);
    EXPECT_EQ(lostInside, inside);
    EXPECT_EQ(lostAfter, 0);
}

TEST(NetRelayShaper, OneSeedGivesOneSetOfFates) {
    const LinkConditions link{30, 20, 10, 10, 0, 0};
    // Each call builds a fresh shaper, so a seed replays its 500 fates from the start, compared by
    // both kind and delay.
    const auto fates = [&](uint64_t seed) {
        LinkShaper shaper(link, seed);
        std::vector<std::pair<Fate::Kind, uint64_t>> out;
        for (int i = 0; i < 500; ++i) {
            const Fate fate = shaper.Next(0);
            out.emplace_back(fate.What, fate.DelayNs);
        }
        return out;
    };
    EXPECT_EQ(fates(3), fates(3));
    EXPECT_NE(fates(3), fates(4));
}

TEST(NetRelayOptions, TakesEachConditionForBothDirectionsOrOne) {
    netrelay::RelayOptions options;
    std::string error;
    // Delay, jitter and burst given without a direction set both Up and Down, while the up- and
    // down- forms set only their own side. The burst value "3:1.5" is start:length in seconds.
    ASSERT_TRUE(netrelay::ParseRelayOptions({"--target", "127.0.0.1:7000", "--listen", "7001", "--delay", "50",
                                             "--jitter", "10", "--up-loss", "5", "--down-reorder", "2.5", "--burst",
                                             "3:1.5", "--seed", "99", "--duration", "12.5"},
                                            options, error))
        << error;
    EXPECT_EQ(options.Target.Host, 0x7F000001u);
    EXPECT_EQ(options.Target.Port, 7000);
    EXPECT_EQ(options.ListenPort, 7001);
    EXPECT_EQ(options.Seed, 99u);
    EXPECT_DOUBLE_EQ(options.DurationS, 12.5);
    for (const LinkConditions* link : {&options.Up, &options.Down}) {
        EXPECT_DOUBLE_EQ(link->DelayMs, 50);
        EXPECT_DOUBLE_EQ(link->JitterMs, 10);
        EXPECT_DOUBLE_EQ(link->BurstStartS, 3);
        EXPECT_DOUBLE_EQ(link->BurstLengthS, 1.5);
    }
    EXPECT_DOUBLE_EQ(options.Up.LossPercent, 5);
    EXPECT_DOUBLE_EQ(options.Down.LossPercent, 0);
    EXPECT_DOUBLE_EQ(options.Up.ReorderPercent, 0);
    EXPECT_DOUBLE_EQ(options.Down.ReorderPercent, 2.5);

    // Reuses the same options: "localhost" maps to the loopback address, and other 127.x addresses
    // are taken as written.
    ASSERT_TRUE(netrelay::ParseRelayOptions({"--target", "localhost:9"}, options, error)) << error;
    EXPECT_EQ(options.Target.Host, 0x7F000001u);
    ASSERT_TRUE(netrelay::ParseRelayOptions({"--target", "127.3.2.1:9"}, options, error)) << error;
    EXPECT_EQ(options.Target.Host, 0x7F030201u);
}

// Above all, a target off the loopback is refused, before anything is sent; names other than
// localhost are not even looked up.
TEST(NetRelayOptions, RefusesWhatItDoesNotTake) {
    // Each entry must fail and leave an error message. They cover a missing target, addresses off
    // the loopback, ports that are absent, zero or too large, values out of range or not numbers,
    // a malformed burst, an unknown flag, a flag with no value and a stray word.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--delay", "10"},
        {"--target", "10.0.0.1:5000"},
        {"--target", "192.168.1.20:5000"},
        {"--target", "0.0.0.0:5000"},
        {"--target", "8.8.8.8:53"},
        {"--target", "game-host:5000"},
        {"--target", "127.0.0.1"},
        {"--target", "127.0.0.1:0"},
        {"--target", "127.0.0.1:70000"},
        {"--target", "127.0.0.1:5000", "--loss", "101"},
        {"--target", "127.0.0.1:5000", "--jitter", "-1"},
        {"--target", "127.0.0.1:5000", "--delay", "ten"},
        {"--target", "127.0.0.1:5000", "--burst", "1"},
        {"--target", "127.0.0.1:5000", "--up-burst", "1:x"},
        {"--target", "127.0.0.1:5000", "--duration", "0"},
        {"--target", "127.0.0.1:5000", "--seed", "-3"},
        {"--target", "127.0.0.1:5000", "--listen", "1.5"},
        {"--target", "127.0.0.1:5000", "--sideways-loss", "1"},
        {"--target", "127.0.0.1:5000", "--delay"},
        {"--target", "127.0.0.1:5000", "stray"},
    };
    for (const auto& arguments : refused) {
        netrelay::RelayOptions options;
        std::string error;
        std::string line;
        // Joins the arguments so that a failing case names itself.
        for (const std::string& argument : arguments) line += argument + " ";
        EXPECT_FALSE(netrelay::ParseRelayOptions(arguments, options, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}
