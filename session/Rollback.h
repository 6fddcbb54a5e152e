// The frames a machine has played, on what it knew and on what it guessed, and the going back:
// when a player's input comes in that differs from the guess a frame was played on, or an event
// comes for a frame already played, the kept state before that frame is loaded and the frames
// are played again. A frame every player's input is known for is confirmed, once, in order.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "input/FrameInput.h"
#include "session/PlayerInputs.h"
#include "session/SessionEvents.h"
#include "session/SessionGame.h"

// Frames played ahead of the last confirmed one before the machine waits for the others.
constexpr int32_t MaxGuessedFrames = 8;
// Every this many confirmed frames, the machines compare their states' hashes.
constexpr int32_t CheckInterval = 30;

// The hash of the state after a confirmed frame.
struct StateCheck {
    int32_t Frame = 0;
    uint64_t Hash = 0;
};

struct RollbackStats {
    int64_t FramesPlayed = 0;    // the first time
    int64_t FramesReplayed = 0;  // again, after a wrong guess
    int64_t Rollbacks = 0;
    int32_t LongestRollback = 0;  // frames played again at once
};

class Rollback {
public:
    Rollback(SessionGame& game, int32_t players, int32_t inputDelay);

    int32_t Frame() const { return static_cast<int32_t>(played_.size()); }
    // Frames every player's input is known for, from the first.
    int32_t Known() const;
    // Frames the game has been told are confirmed.
    int32_t Confirmed() const { return confirmed_; }
    const PlayerInputs& Inputs(int32_t player) const { return inputs_[player]; }
    std::span<const FrameInput> ConfirmedInputs() const { return {played_.data(), static_cast<size_t>(confirmed_)}; }
    const RollbackStats& Stats() const { return stats_; }

    // This machine's player's actions, for the frame the input delay ahead of the next one played
    // (a frame that already has them, after going back for an event, keeps them).
    void PushLocal(int32_t player, uint8_t bits);
    // Another player's actions for the frames first, first + 1, ...; a frame played on another
    // guess will be played again. Frames far beyond what is confirmed are not taken.
    void Learn(int32_t player, int32_t first, std::span<const uint8_t> bits);
    // An event for a frame already played: it will be played again. false when the frame is
    // confirmed already and can no longer change.
    bool Revisit(int32_t frame);
    // Plays again what the inputs or events learnt since changed, up to the frame it had reached
    // or the frame an event holds the game before.
    void CatchUp(const SessionEvents& events);
    bool CanAdvance() const { return Frame() - Known() < MaxGuessedFrames; }
    void Advance(const SessionEvents& events);
    // Confirms the frames that can no longer change, with the hash of each checked one.
    void Confirm(std::vector<StateCheck>& checks);
    // The player, other than `local`, whose input for the next frame to confirm is missing.
    int32_t Awaited(int32_t local) const;

private:
    void Play(const SessionEvents& events, bool replay);

    SessionGame& game_;
    int32_t inputDelay_;
    std::vector<PlayerInputs> inputs_;
    std::vector<FrameInput> played_;  // the input each frame was played with
    int32_t confirmed_ = 0;
    int32_t revisit_ = INT32_MAX;     // the first frame to play again
    std::map<int32_t, uint64_t> checkHashes_;  // of checked frames played, not yet confirmed
    RollbackStats stats_;
};
