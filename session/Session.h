// One machine's part in a session: two to four machines playing one run, each with its own player.
// The host (slot 0) listens and the others connect to it; the host passes every player's inputs on
// to everyone else, so only the host needs an open port. Each displayed frame the app calls
// Frame() with its player's actions: the session sends, receives, and plays the game forward by a
// frame on what it knows and guesses of the others' inputs, going back to play again what a late
// input changed. It waits when it is too far ahead of what it knows, and skips a pass now and then
// when it runs ahead of the others in time.
//
// The inputs go unreliably, every one not yet acknowledged in each packet, so a lost packet costs
// nothing; the handshake, the events, the state checks and the endings go reliably.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "input/FrameInput.h"
#include "kit/platform/Transport.h"
#include "session/DesyncReport.h"
#include "session/Packet.h"
#include "session/Rollback.h"
#include "session/SessionEvents.h"
#include "session/SessionGame.h"
#include "session/SessionStart.h"
#include "session/StateChecks.h"
#include "session/TimeSync.h"

// Microseconds since any fixed moment: the session reads no clock of its own, so that tests run it
// on simulated time.
using SessionClock = std::function<int64_t()>;

// A machine not heard from for this long has gone.
constexpr int64_t SilenceLimitMicros = 5'000'000;

struct SessionSetup {
    // 0 hosts; another is the slot a client would like (the host may give it another).
    int32_t LocalSlot = 0;
    // The host's start of the run. A client takes the host's, players and input delay included.
    SessionStart Start;
    // The program's version (up to 32 printable ASCII characters) and a hash of the data
    // archives: the host refuses a machine that differs in either.
    std::string Version;
    uint64_t DataHash = 0;
    // The same on every machine of the session; packets with another are not ours.
    uint32_t Number = 0;
};

enum class SessionPhase { Joining, Running, Ended };

enum class SessionEnding { None, Refused, Unreachable, Left, Silent, Quit, Desync, OutOfStep };

// Who this machine waits for, and since how long.
struct SessionWait {
    int32_t Player = 0;
    int64_t Micros = 0;
};

struct SessionStats {
    int64_t Passes = 0;
    int64_t Skips = 0;          // passes skipped to let the others catch up
    int64_t WaitingPasses = 0;  // passes that waited for an input
    int64_t LongestWaitMicros = 0;
    int64_t BytesSent = 0;
    int64_t BytesReceived = 0;
    RollbackStats Frames;
};

class Session {
public:
    Session(const SessionSetup& setup, platform::Transport& transport, SessionGame& game, SessionClock clock);

    // One displayed frame with this machine's player's actions (PlayerBitsMask bits). Returns
    // how many frames the game went forward. Keep calling it for a moment after the session has
    // ended, so that the others can confirm the frames this machine played.
    int Frame(uint32_t localBits);
    // Pause, resume, retry or quit: the host stamps it with a frame every machine carries it out on.
    void Request(SessionEventKind kind);

    SessionPhase Phase() const { return phase_; }
    int32_t LocalSlot() const { return localSlot_; }
    const SessionStart& Start() const { return start_; }
    int32_t PlayedFrames() const;
    int32_t ConfirmedFrames() const;
    std::span<const FrameInput> ConfirmedInputs() const;
    std::span<const SessionEvent> Events() const { return events_.All(); }
    // Held at a pause every machine agreed on.
    bool Paused() const;
    // Set while the last pass waited for another player's input.
    std::optional<SessionWait> Waiting() const { return wait_; }

    SessionEnding Ending() const { return ending_; }
    // The player the ending names (who left, went silent, quit or differed from the host).
    int32_t EndingPlayer() const { return endingPlayer_; }
    // Why the session ended, for the player to read.
    const std::string& Message() const { return message_; }
    // After a desync: what to write to the report file.
    const std::optional<DesyncReport>& Report() const { return report_; }
    SessionStats Stats() const;

private:
    struct Link {  // a machine this one exchanges packets with
        int32_t Peer = -1;
        int64_t LastHeard = 0;
        std::array<int32_t, PlayerCount> Acked{};  // each player's inputs it holds, as it last said
        int32_t EventsHeard = 0;                   // how many events it has, as it last said
    };

    bool Hosting() const { return localSlot_ == 0; }
    int32_t SlotOf(int32_t peer) const;
    bool Joined(int32_t slot) const { return slot != localSlot_ && links_[slot].Peer >= 0; }
    // Whether `player`'s inputs come to this machine from the one in `slot`, or go to it.
    bool Hears(int32_t slot, int32_t player) const;
    bool Relays(int32_t slot, int32_t player) const;

    void Receive(int64_t now);
    void OnConnected(int32_t peer);
    void OnDisconnected(int32_t peer);
    void OnPacket(int32_t peer, const Packet& packet, int64_t now);
    void FromHost(const PacketBody& body, int64_t now);
    void FromClient(int32_t slot, const PacketBody& body);
    void Admit(int32_t peer, const HelloPacket& hello, int64_t now);
    void Begin(const SessionStart& start, int32_t slot, int64_t now);

    int Play(uint32_t localBits, int64_t now);
    void ConfirmFrames();
    void TakeInputs(int32_t slot, const InputsPacket& inputs);
    void TakeEvent(const SessionEvent& event);
    void TakeHash(int32_t slot, const HashPacket& hash);
    void Stamp(SessionEventKind kind, int32_t player);
    void CheckSilence(int64_t now);
    void SendInputs();

    // Ends the session here; a host first tells the others when a player has gone.
    void PlayerGone(Departure departure, int32_t player);
    void Desync(int32_t frame, int32_t player);
    void End(SessionEnding ending, int32_t player, std::string message);

    void Send(int32_t slot, const PacketBody& body, platform::Delivery delivery);
    void SendToPeer(int32_t peer, const PacketBody& body, platform::Delivery delivery);
    void SendToClients(const PacketBody& body);

    platform::Transport& transport_;
    SessionGame& game_;
    SessionClock clock_;
    std::string version_;
    uint64_t dataHash_;
    uint32_t number_;
    int32_t localSlot_;
    SessionStart start_;
    SessionPhase phase_ = SessionPhase::Joining;
    std::array<Link, PlayerCount> links_;
    std::optional<Rollback> rollback_;
    SessionEvents events_;
    TimeSync timeSync_;
    StateChecks checks_;
    std::optional<SessionWait> wait_;
    int64_t waitSince_ = 0;
    SessionEnding ending_ = SessionEnding::None;
    int32_t endingPlayer_ = 0;
    std::string message_;
    std::optional<DesyncReport> report_;
    SessionStats stats_;
};
