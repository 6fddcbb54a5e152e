// A stand-in for the run: its state is a few numbers and a table, mixed by every player's actions
// each frame, so any input played wrong shows in its hash. It keeps the hash after each confirmed
// frame and counts what the session asks of it; a set amount of work per frame stands in for the
// run's cost.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "session/SessionGame.h"

class ToyGame : public SessionGame {
public:
    // workRounds: rounds of extra mixing per frame (the benchmark sets it to take ~20 µs).
    explicit ToyGame(int32_t workRounds = 0) : workRounds_(workRounds) {}

    void SaveState(int slot) override { saved_[slot] = state_; }
    void LoadState(int slot) override { state_ = saved_[slot]; }
    uint64_t StateHash() override;
    void Advance(FrameInput input, bool replay) override;
    void Retry() override;
    void Confirmed(int32_t frame) override;

    // The frames the session confirmed, in the order it did, and the hash after each.
    const std::vector<int32_t>& ConfirmedFrames() const { return confirmedFrames_; }
    const std::vector<uint64_t>& ConfirmedHashes() const { return confirmedHashes_; }
    int64_t Replays() const { return replays_; }
    // From this frame on the game goes its own way, as a game that forgot part of its state would.
    void DivergeFrom(int32_t frame) { divergeFrom_ = frame; }

private:
    struct State {
        int32_t Frame = 0;
        int32_t Retries = 0;
        uint64_t Mix = 0x9E3779B97F4A7C15ull;
        std::array<uint64_t, 1024> Table{};  // about the size of the run's state
    };
    static constexpr size_t HashRing = 64;

    int32_t workRounds_;
    State state_;
    std::array<State, SessionSaveSlots> saved_;
    std::array<uint64_t, HashRing> hashAfter_{};  // by frame, the last time it was played
    std::vector<int32_t> confirmedFrames_;
    std::vector<uint64_t> confirmedHashes_;
    int64_t replays_ = 0;
    std::optional<int32_t> divergeFrom_;
};
