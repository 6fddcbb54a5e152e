// Sessions of two to four machines in one process, through a simulated network: whatever the
// network does, every machine confirms the same inputs and plays every confirmed frame to the
// state one game fed those inputs reaches, and nobody waits for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "session/DesyncReport.h"
#include "session/Rollback.h"
#include "tests/session/SessionRig.h"

namespace {

constexpr int64_t Second = 1'000'000;
constexpr int64_t Millisecond = 1'000;

// The hashes one game reaches when fed the inputs and retries every machine agreed on.
std::vector<uint64_t> Reference(std::span<const FrameInput> inputs, std::span<const SessionEvent> events) {
    // Events go into a SessionEvents so RetryAt can answer by frame; a retry is applied before its
    // frame is played, and Confirmed right after Advance reads the hash before the 64-frame ring
    // wraps.
    SessionEvents agreed;
    for (const SessionEvent& event : events) agreed.Add(event);
    // The reference uses no work rounds: confirmed hashes come only from the mixed value and the
    // retry count, which work rounds never touch, so it matches a rig with any WorkRounds.
    ToyGame game;
    for (int32_t frame = 0; frame < static_cast<int32_t>(inputs.size()); ++frame) {
        if (agreed.RetryAt(frame)) game.Retry();
        game.Advance(inputs[frame], false);
        game.Confirmed(frame);
    }
    return game.ConfirmedHashes();
}

// Every machine still there reached the run with every player in it and confirmed at least
// `frames` frames; all confirmed the same inputs and events and reached the reference's state
// after every confirmed frame, told of each frame once and in order. With `ownActions`, each
// player's confirmed actions are exactly those its machine was given in the passes that played.
void ExpectInStep(SessionRig& rig, int32_t frames, bool ownActions = true) {
    // The machine with the most confirmed frames supplies the inputs and events that every other
    // machine must match as a prefix.
    const Session* longest = nullptr;
    for (int32_t index = 0; index < rig.Count(); ++index) {
        const Session* session = rig.At(index).Session.get();
        if (rig.At(index).Gone || !session) continue;
        // Each session must sit in the slot of its machine's index and count every machine as a
        // player.
        ASSERT_EQ(session->LocalSlot(), index);
        ASSERT_EQ(session->Start().Players, rig.Count()) << "machine " << index;
        ASSERT_GE(session->ConfirmedFrames(), frames) << "machine " << index << ": " << session->Message();
        if (!longest || session->ConfirmedFrames() > longest->ConfirmedFrames()) longest = session;
    }
    ASSERT_TRUE(longest);
    const std::span<const FrameInput> inputs = longest->ConfirmedInputs();
    const std::vector<uint64_t> reference = Reference(inputs, longest->Events());
    for (int32_t index = 0; index < rig.Count(); ++index) {
        const SessionRig::Machine& machine = rig.At(index);
        if (machine.Gone || !machine.Session) continue;
        const Session& session = *machine.Session;
        const auto confirmed = session.ConfirmedInputs();
        // std::equal walks this machine's confirmed inputs against the longest's, and cannot run
        // past them since no machine confirmed more.
        ASSERT_TRUE(std::equal(confirmed.begin(), confirmed.end(), inputs.begin())) << "machine " << index;
        EXPECT_TRUE(std::ranges::equal(session.Events(), longest->Events())) << "machine " << index;
        const std::vector<int32_t>& told = machine.Game->ConfirmedFrames();
        ASSERT_EQ(told.size(), confirmed.size()) << "machine " << index;
        // Told frames must read 0, 1, 2, and so on: one call per frame, none skipped and none
        // repeated.
        for (size_t frame = 0; frame < told.size(); ++frame) ASSERT_EQ(told[frame], static_cast<int32_t>(frame));
        const std::vector<uint64_t>& hashes = machine.Game->ConfirmedHashes();
        for (size_t frame = 0; frame < hashes.size(); ++frame)
            ASSERT_EQ(hashes[frame], reference[frame]) << "machine " << index << ", frame " << frame;
        if (!ownActions) continue;
        const int32_t delay = session.Start().InputDelay;
        // The actions from a machine's k-th playing pass belong to frame k + delay, so with delay
        // 2, frame 5 holds Played[3]; frames below the delay are not checked.
        for (int32_t frame = delay; frame < static_cast<int32_t>(confirmed.size()); ++frame)
            ASSERT_EQ(PlayerBits(confirmed[frame], index), machine.Played.at(static_cast<size_t>(frame - delay)))
                << "machine " << index << ", frame " << frame;
    }
}

int64_t Rollbacks(SessionRig& rig) {
    int64_t rollbacks = 0;
    // Sessions of machines that are gone still count.
    for (int32_t index = 0; index < rig.Count(); ++index)
        if (rig.At(index).Session) rollbacks += rig.At(index).Session->Stats().Frames.Rollbacks;
    return rollbacks;
}

int64_t LongestWait(SessionRig& rig) {
    int64_t longest = 0;
    for (int32_t index = 0; index < rig.Count(); ++index)
        if (rig.At(index).Session) longest = std::max(longest, rig.At(index).Session->Stats().LongestWaitMicros);
    return longest;
}

void ExpectAllEnded(SessionRig& rig, SessionEnding ending, int32_t player) {
    for (int32_t index = 0; index < rig.Count(); ++index) {
        const SessionRig::Machine& machine = rig.At(index);
        if (machine.Gone) continue;
        // Every machine still there must have ended the same way and name the same player.
        EXPECT_EQ(machine.Session->Phase(), SessionPhase::Ended) << "machine " << index;
        EXPECT_EQ(machine.Session->Ending(), ending) << "machine " << index << ": " << machine.Session->Message();
        EXPECT_EQ(machine.Session->EndingPlayer(), player) << "machine " << index;
    }
}

}  // namespace

TEST(SessionRollback, PlaysAgainFromTheFirstWrongGuessOnly) {
    ToyGame game;
    Rollback rollback(game, 2, 0);
    SessionEvents none;
    // Player 1 is known to hold 5 up to frame 2; frames 3..7 are played on that guess.
    const std::vector<uint8_t> known = {1, 3, 5};
    // Player 1's actions for frames 0 to 2 are learned before any frame is played.
    rollback.Learn(1, 0, known);
    for (int32_t frame = 0; frame < 8; ++frame) {
        rollback.PushLocal(0, 2);
        rollback.Advance(none);
    }
    // Eight frames are played, but only three of player 1's are known; the rest were guesses.
    EXPECT_EQ(rollback.Known(), 3);
    EXPECT_TRUE(rollback.CanAdvance());
    // The guess was right for frames 3 and 4, wrong from frame 5: only 5..7 are played again.
    const std::vector<uint8_t> late = {5, 5, 6, 6};
    rollback.Learn(1, 3, late);
    rollback.CatchUp(none);
    EXPECT_EQ(rollback.Stats().Rollbacks, 1);
    // Three frames are replayed, 5, 6 and 7, from the first wrong guess through the last played
    // frame.
    EXPECT_EQ(rollback.Stats().FramesReplayed, 3);
    EXPECT_EQ(game.Replays(), 3);
    std::vector<StateCheck> checks;
    rollback.Confirm(checks);
    // Player 1 is known only through frame 6, so confirmation stops at 7 frames.
    EXPECT_EQ(rollback.Confirmed(), 7);
    // Confirmed on the true inputs: the same hashes as one game fed them straight.
    std::vector<FrameInput> truth;
    // Frame 7's 6 is what the later Learn reports, so the truth covers all eight frames.
    for (uint8_t bits : {1, 3, 5, 5, 5, 6, 6, 6}) truth.push_back(WithPlayerBits(2, 1, bits));
    const std::vector<uint64_t> reference = Reference(truth, {});
    EXPECT_EQ(game.ConfirmedHashes(), std::vector<uint64_t>(reference.begin(), reference.begin() + 7));
    // An input that matches the guess plays nothing again.
    const std::vector<uint8_t> last = {6};
    rollback.Learn(1, 7, last);
    rollback.CatchUp(none);
    // Still one rollback, because the learned 6 matched the guess for frame 7.
    EXPECT_EQ(rollback.Stats().Rollbacks, 1);
}

// The network conditions online play is held to, for two and four players.
struct NetworkCase {
    const char* Name;
    LinkConditions Link;
    int64_t BurstMicros;  // everything lost for this long, a few seconds in
};

// GoogleTest calls PrintTo to show a parameter, so failures name the network case.
void PrintTo(const NetworkCase& network, std::ostream* out) { *out << network.Name; }

class SessionNetwork : public ::testing::TestWithParam<std::tuple<NetworkCase, int32_t>> {};

TEST_P(SessionNetwork, EveryMachineConfirmsTheSameRun) {
    const auto& [network, players] = GetParam();
    RigSetup setup;
    setup.Players = players;
    setup.Link = network.Link;
    // Each player count gets its own seed, so the two- and four-player runs see different draws.
    setup.Seed = 11 + static_cast<uint64_t>(players);
    SessionRig rig(setup);
    if (network.BurstMicros > 0) rig.Network().LoseBurst(3 * Second, network.BurstMicros);
    // 900 frames is about 15 s at 60 passes a second, well inside the 60 s limit.
    ASSERT_TRUE(rig.RunUntilConfirmed(900, 60 * Second));
    ExpectInStep(rig, 900);
    for (int32_t index = 0; index < rig.Count(); ++index)
        EXPECT_EQ(rig.At(index).Session->Phase(), SessionPhase::Running) << rig.At(index).Session->Message();
    // Only a network with no delay, loss or burst may produce no wrong guesses; every other must
    // cause at least one rollback.
    if (network.Link.DelayMicros == 0 && network.Link.Loss == 0 && network.BurstMicros == 0)
        EXPECT_EQ(Rollbacks(rig), 0);
    else
        EXPECT_GT(Rollbacks(rig), 0) << "a network this bad should make some guesses wrong";
    // No machine may wait more than one second beyond the burst's length.
    EXPECT_LT(LongestWait(rig), network.BurstMicros + Second);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, SessionNetwork,
    ::testing::Combine(::testing::Values(NetworkCase{"Instant", {}, 0},
                                         NetworkCase{"Delay50Jitter10Loss5", {50 * Millisecond, 10 * Millisecond, 0.05, 0}, 0},
                                         NetworkCase{"Delay100Jitter30Loss10", {100 * Millisecond, 30 * Millisecond, 0.10, 0.02}, 0},
                                         NetworkCase{"LossBurst1s", {20 * Millisecond, 5 * Millisecond, 0.01, 0}, Second}),
                       ::testing::Values(2, 4)),
    [](const auto& info) {
        // Test names come out as, for example, Delay50Jitter10Loss5_4Players.
        return std::string(std::get<0>(info.param).Name) + "_" + std::to_string(std::get<1>(info.param)) + "Players";
    });

TEST(SessionNetwork, KeepsInStepAtEveryInputDelay) {
    // Every delay from 0 to MaxInputDelay is tried, each with a fresh rig and the default seed.
    for (int32_t delay = 0; delay <= MaxInputDelay; ++delay) {
        RigSetup setup;
        setup.Players = 3;
        setup.InputDelay = delay;
        setup.Link = {30 * Millisecond, 10 * Millisecond, 0.05, 0};
        SessionRig rig(setup);
        ASSERT_TRUE(rig.RunUntilConfirmed(300, 30 * Second)) << "delay " << delay;
        ExpectInStep(rig, 300);
    }
}

TEST(SessionNetwork, AFrozenMachineIsWaitedForAndCatchesUp) {
    RigSetup setup;
    setup.Players = 3;
    setup.Link = {50 * Millisecond, 10 * Millisecond, 0.05, 0};
    SessionRig rig(setup);
    rig.RunUntil(3 * Second);
    // Machine 2 is frozen from 3 s to 5 s, so at 4.5 s the others have waited on it for over a
    // second.
    rig.Freeze(2, 2 * Second);
    rig.RunUntil(4500 * Millisecond);
    for (int32_t index : {0, 1}) {
        const auto wait = rig.At(index).Session->Waiting();
        ASSERT_TRUE(wait) << "machine " << index;
        EXPECT_EQ(wait->Player, 2);
        EXPECT_GT(wait->Micros, Second);
    }
    ASSERT_TRUE(rig.RunUntilConfirmed(900, 30 * Second));
    ExpectInStep(rig, 900);
    // The longest wait stays under the 2 s freeze plus half a second.
    EXPECT_LT(LongestWait(rig), 2500 * Millisecond);
}

TEST(SessionNetwork, AMachineWhoseDisplayRunsFastSkipsRatherThanWaits) {
    RigSetup setup;
    setup.Link = {100 * Millisecond, 0, 0, 0};
    setup.HostPeriodMicros = 16'500;  // 1 % faster than the client's
    SessionRig rig(setup);
    rig.RunUntil(10 * Second);
    const SessionStats before = rig.At(0).Session->Stats();
    rig.RunUntil(40 * Second);
    const SessionStats after = rig.At(0).Session->Stats();
    const int64_t passes = after.Passes - before.Passes;
    const int64_t skips = after.Skips - before.Skips;
    // About one pass in a hundred is skipped, and none waits.
    EXPECT_GT(skips, passes / 200);
    EXPECT_LT(skips, passes / 50);
    // Skipping instead of waiting leaves the waiting count unchanged.
    EXPECT_EQ(after.WaitingPasses, before.WaitingPasses);
    const int32_t ahead = rig.At(0).Session->PlayedFrames() - rig.At(1).Session->PlayedFrames();
    // Host and client stay within two played frames of each other.
    EXPECT_LE(std::abs(ahead), 2);
    // By 40 s about 2400 passes have run, so one more second is enough to find 2000 frames
    // confirmed.
    ASSERT_TRUE(rig.RunUntilConfirmed(2000, Second));
    ExpectInStep(rig, 2000);
}

// Client 1 pauses, the last client resumes, the host retries and the last client quits. Under
// heavy loss an event's packet is often sent again and comes after the host's inputs for later
// frames: a machine must still carry it out on its frame.
void PlayEvents(int32_t players, LinkConditions link, uint64_t seed) {
    RigSetup setup;
    setup.Players = players;
    setup.Link = link;
    setup.Seed = seed;
    SessionRig rig(setup);
    // The last client both resumes and quits; with two players that is machine 1, which also
    // paused.
    const int32_t last = players - 1;
    const struct {
        int64_t At;
        int32_t Machine;
        SessionEventKind Kind;
    } requests[] = {{3 * Second, 1, SessionEventKind::Pause},
                    {5 * Second, last, SessionEventKind::Resume},
                    {7 * Second, 0, SessionEventKind::Retry},
                    {9 * Second, last, SessionEventKind::Quit}};
    int32_t pausedAt = -1;
    for (const auto& request : requests) {
        rig.RunUntil(request.At);
        if (request.Kind == SessionEventKind::Resume) {
            // The host's first event is the pause, and its frame is where play stopped.
            pausedAt = rig.At(0).Session->Events()[0].Frame;
            for (int32_t index = 0; index < rig.Count(); ++index) {
                EXPECT_TRUE(rig.At(index).Session->Paused()) << "machine " << index;
                // Between pause and resume, every machine has played exactly up to the pause
                // frame.
                EXPECT_EQ(rig.At(index).Session->PlayedFrames(), pausedAt) << "machine " << index;
            }
        }
        // Each request is made only after running to its time, on that machine's own session.
        rig.At(request.Machine).Session->Request(request.Kind);
    }
    rig.RunUntil(12 * Second);
    ExpectAllEnded(rig, SessionEnding::Quit, last);
    const std::vector<SessionEventKind> kinds = {SessionEventKind::Pause, SessionEventKind::Resume,
                                                 SessionEventKind::Retry, SessionEventKind::Quit};
    const auto events = rig.At(0).Session->Events();
    ASSERT_EQ(events.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(events[i].Kind, kinds[i]);
    EXPECT_EQ(events[0].Player, 1);
    // A paused session plays no frames, so the resume lands on the pause frame.
    EXPECT_EQ(events[1].Frame, pausedAt);
    for (int32_t index = 0; index < rig.Count(); ++index)
        EXPECT_EQ(rig.At(index).Session->ConfirmedFrames(), events[3].Frame) << "machine " << index;
    ExpectInStep(rig, events[3].Frame, false);
}

TEST(SessionEvents, EveryMachinePausesRetriesAndQuitsOnTheSameFrame) {
    {
        SCOPED_TRACE("four players, 100 ms, 10 % loss");
        PlayEvents(4, {100 * Millisecond, 30 * Millisecond, 0.10, 0}, 1);
    }
    // Six seeds at 40 % loss vary which event packets are sent again and arrive late.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("two players, 100 ms, 40 % loss, seed " + std::to_string(seed));
        PlayEvents(2, {100 * Millisecond, 30 * Millisecond, 0.40, 0}, seed);
    }
}

TEST(SessionEndings, APlayerWhoLeavesOrFallsSilentIsNamedToEveryone) {
    enum class Goes { Leaves, Vanishes, Stalls };
    const struct {
        const char* What;
        int32_t Machine;
        Goes How;
        SessionEnding Ending;
    } cases[] = {
        {"a client leaves", 2, Goes::Leaves, SessionEnding::Left},
        {"the host leaves", 0, Goes::Leaves, SessionEnding::Left},
        {"a client's network goes", 3, Goes::Vanishes, SessionEnding::Silent},
        {"the host's network goes", 0, Goes::Vanishes, SessionEnding::Silent},
        // Back after 6 s, it hears that it was given up on.
        {"a client stalls for 6 s", 1, Goes::Stalls, SessionEnding::Silent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        RigSetup setup;
        setup.Players = 4;
        setup.Link = {40 * Millisecond, 10 * Millisecond, 0.02, 0};
        SessionRig rig(setup);
        rig.RunUntil(3 * Second);
        // The moment the machine goes, from which the silence limit is counted.
        const int64_t gone = rig.Network().Now();
        switch (c.How) {
        case Goes::Leaves: rig.Leave(c.Machine); break;
        case Goes::Vanishes: rig.Vanish(c.Machine); break;
        // Frozen one second past the silence limit, so the others give up before it returns.
        case Goes::Stalls: rig.Freeze(c.Machine, SilenceLimitMicros + Second); break;
        }
        // At 200 ms before the limit, only a machine that left has been heard to go, because a
        // closed transport tells its peers while silence must last the full limit.
        rig.RunUntil(gone + SilenceLimitMicros - 200 * Millisecond);
        for (int32_t index = 0; index < rig.Count(); ++index) {
            if (rig.At(index).Gone) continue;
            const bool ended = rig.At(index).Session->Phase() == SessionPhase::Ended;
            EXPECT_EQ(ended, c.How == Goes::Leaves) << "machine " << index;
        }
        // Two seconds past the limit, every machine still there has ended.
        rig.RunUntil(gone + SilenceLimitMicros + 2 * Second);
        ExpectAllEnded(rig, c.Ending, c.Machine);
        for (int32_t index = 0; index < rig.Count(); ++index) {
            if (rig.At(index).Gone) continue;
            const std::string& message = rig.At(index).Session->Message();
            // Players are named from 1, so machine 2 is Player 3.
            EXPECT_NE(message.find("Player " + std::to_string(c.Machine + 1)), std::string::npos) << message;
        }
    }
}

TEST(SessionEndings, AGameThatGoesItsOwnWayStopsEveryMachineWithAReport) {
    RigSetup setup;
    setup.Players = 3;
    setup.Link = {30 * Millisecond, 5 * Millisecond, 0.05, 0};
    SessionRig rig(setup);
    // Machine 2's game takes a different value from frame 100 on, while its inputs stay the same
    // as everyone's.
    rig.At(2).Game->DivergeFrom(100);
    rig.RunUntil(10 * Second);
    // The first check after frame 100 is the state after frame 119.
    ExpectAllEnded(rig, SessionEnding::Desync, 2);
    for (int32_t index = 0; index < rig.Count(); ++index) {
        const Session& session = *rig.At(index).Session;
        ASSERT_TRUE(session.Report()) << "machine " << index;
        const DesyncReport& report = *session.Report();
        EXPECT_EQ(report.Frame, 119);
        EXPECT_EQ(report.Player, 2);
        // Each report carries its own machine's slot but the same frame and player as the others.
        EXPECT_EQ(report.LocalSlot, index);
        EXPECT_EQ(report.Start, session.Start());
        // The report must come back unchanged after being written to and read from its file
        // format.
        const std::optional<DesyncReport> file = ParseDesyncReport(EncodeDesyncReport(report));
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, report);
        // The host's hash and the differing player's are both in every report, and they differ.
        const auto checked = std::find_if(report.Checks.begin(), report.Checks.end(),
                                          [](const CheckedFrame& c) { return c.Frame == 119; });
        ASSERT_NE(checked, report.Checks.end());
        // Bits 0 and 2 mean the host's hash and the diverging player's hash are both known.
        EXPECT_EQ(checked->Known & 0b101, 0b101) << "machine " << index;
        EXPECT_NE(checked->Hashes[0], checked->Hashes[2]);
        // The inputs replay to the host's state: one game fed them reaches its hash. (A client
        // may not have confirmed as far as the host when it heard.)
        if (index == 0) {
            ASSERT_GE(report.Inputs.size(), 120u);
        }
        // Clients that had not confirmed 120 frames when they heard are not replayed.
        if (report.Inputs.size() < 120) continue;
        ToyGame replay;
        // The replay uses no work rounds, matching the rig's default, since StateHash covers the
        // table that work rounds change.
        for (int32_t frame = 0; frame < 120; ++frame) replay.Advance(report.Inputs[frame], false);
        EXPECT_EQ(replay.StateHash(), checked->Hashes[0]);
    }
}

TEST(SessionHandshake, AMachineThatDiffersIsRefusedWithWhatDiffers) {
    const struct {
        const char* Version;
        uint64_t DataHash;
        const char* Named;
    } cases[] = {{"1.0.1", 0xDA7A, "version 1.0.0"}, {"1.0.0", 0xBAD, "data"}};
    // A differing version must be named in the message by the host's version, and a differing data
    // hash by the word data.
    for (const auto& c : cases) {
        RigSetup setup;
        setup.ClientVersion = c.Version;
        setup.ClientDataHash = c.DataHash;
        SessionRig rig(setup);
        rig.RunUntil(2 * Second);
        const Session& client = *rig.At(1).Session;
        EXPECT_EQ(client.Ending(), SessionEnding::Refused) << c.Named;
        EXPECT_NE(client.Message().find(c.Named), std::string::npos) << client.Message();
        // The refused client never joins, so the host keeps waiting.
        EXPECT_EQ(rig.At(0).Session->Phase(), SessionPhase::Joining) << "the host still waits for a player";
    }
}

TEST(SessionHandshake, AClientWhoseHostIsGoneBeforeTheStartIsTold) {
    RigSetup setup;
    setup.Link = {50 * Millisecond, 0, 0, 0};
    SessionRig rig(setup);
    // The host leaves before the rig runs at all; with 50 ms each way, the client must learn
    // within a second that it cannot reach it.
    rig.Leave(0);
    rig.RunUntil(Second);
    EXPECT_EQ(rig.At(1).Session->Ending(), SessionEnding::Unreachable) << rig.At(1).Session->Message();
}

TEST(SessionHandshake, StrangersAndOtherSessionsAreIgnored) {
    RigSetup setup;
    setup.Link = {20 * Millisecond, 5 * Millisecond, 0, 0};
    SessionRig rig(setup);
    // The stranger connects to the host's transport and so becomes one more peer of the host.
    std::unique_ptr<platform::Transport> stranger = rig.Network().Connect(*rig.At(0).Transport);
    InputsPacket forged{0, 0, 0, {}, {{1, 0, std::vector<uint8_t>(MaxRunFrames, 0x7F)}}};
    const std::vector<std::vector<uint8_t>> junk = {
        {},
        {0xFF, 1, 2, 3},
        EncodePacket({0x5E55104Eu, forged}),  // no hello first: a stranger's
        EncodePacket({1, HelloPacket{"1.0.0", 0xDA7A, 1}}),  // another session's
    };
    // Before every host pass the stranger sends its junk unreliably to the host, its peer 0, and
    // drains whatever it has received.
    rig.BeforePass = [&](int32_t index, SessionRig::Machine&) {
        if (index != 0) return;
        for (const auto& bytes : junk) stranger->Send(0, bytes, platform::Delivery::Unreliable);
        platform::TransportEvent event;
        while (stranger->Poll(event)) {}
    };
    ASSERT_TRUE(rig.RunUntilConfirmed(300, 20 * Second));
    // ExpectInStep also checks that each session counts exactly the rig's machines as players, so
    // the stranger was not let in.
    ExpectInStep(rig, 300);
}
