// The run as a session plays it: the main game scene stepped by every player's bits, its states
// kept in the session's slots, its end carried out only once the frame that ended it is confirmed.
// Whatever the caller wants to keep of a frame (the headless runner's trace line) is noted when
// the frame is played, noted again when it is played again, and handed over once it is confirmed,
// so that only what every machine agreed on ever leaves the session.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "game/RunState.h"
#include "game/S_MainGameClass.h"
#include "session/SessionGame.h"

class RunSessionGame : public SessionGame {
public:
    // What the caller notes of a frame just played (its number counted from the session's first
    // frame), and where a confirmed frame's note goes.
    using NoteFrame = std::function<std::string(int32_t frame)>;
    using FrameConfirmed = std::function<void(int32_t frame, const std::string& note)>;

    // Enters the run and gives its scene. Called when the session first needs the run (a client
    // learns the run's start from the host); the state it enters is where a retry starts again.
    using EnterRun = std::function<S_MainGameClass&()>;
    explicit RunSessionGame(EnterRun enter) : enter_(std::move(enter)) {}

    void SaveState(int slot) override;
    void LoadState(int slot) override;
    uint64_t StateHash() override;
    void Advance(FrameInput input, bool replay) override;
    void Retry() override;
    void Confirmed(int32_t frame) override;

    NoteFrame Note;
    FrameConfirmed OnConfirmed;
    // Confirmed frames from this one on are played only so that the other machines can confirm
    // theirs: nothing of them is carried out or handed on (a runner told to stop after so many).
    int32_t FrameLimit = INT32_MAX;

    // Frames played (Advance calls the state they stand in counts), and the first not confirmed.
    int32_t Played() const { return frames_; }
    int32_t FirstUnconfirmed() const { return firstNoted_; }

private:
    // Which run of the session a frame belongs to, and its frame within that run.
    struct Place {
        int32_t Runs = 0;
        int32_t RunFirstFrame = 0;
    };
    struct Kept {
        RunState Run;
        int32_t Frames = 0;
        Place Where;
    };
    struct Noted {
        Place Where;
        std::string Note;
    };

    S_MainGameClass& Scene();
    // The app counts this machine's devices into the hold counters every pass, as local play
    // reads them; a session's run counts only the players' bits. The run's own counters are kept
    // here and put back before the run is touched.
    void TakeHolds();
    void KeepHolds();

    EnterRun enter_;
    S_MainGameClass* scene_ = nullptr;
    RunState start_;
    std::array<Kept, SessionSaveSlots> slots_;
    int32_t frames_ = 0;
    Place where_;
    // The frames played and not yet confirmed, from firstNoted_ on.
    std::deque<Noted> noted_;
    int32_t firstNoted_ = 0;
    RunState scratch_;
    int32_t holds_[PlayerCount][ActionCount]{};
};
