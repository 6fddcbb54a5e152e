#include "session/RunSessionGame.h"

#include <cstring>
#include <stdexcept>

#include "input/InputState.h"

S_MainGameClass& RunSessionGame::Scene() {
    if (!scene_) {
        scene_ = &enter_();
        std::memset(InputState.ActionHold, 0, sizeof InputState.ActionHold);
        KeepHolds();
        SaveRun(*scene_, start_);
    }
    TakeHolds();
    return *scene_;
}

void RunSessionGame::TakeHolds() { std::memcpy(InputState.ActionHold, holds_, sizeof holds_); }

void RunSessionGame::KeepHolds() { std::memcpy(holds_, InputState.ActionHold, sizeof holds_); }

void RunSessionGame::SaveState(int slot) {
    Kept& kept = slots_.at(static_cast<size_t>(slot));
    SaveRun(Scene(), kept.Run);
    kept.Frames = frames_;
    kept.Where = where_;
}

void RunSessionGame::LoadState(int slot) {
    const Kept& kept = slots_.at(static_cast<size_t>(slot));
    RestoreRun(Scene(), kept.Run);
    KeepHolds();
    frames_ = kept.Frames;
    where_ = kept.Where;
}

uint64_t RunSessionGame::StateHash() {
    SaveRun(Scene(), scratch_);
    return HashRun(scratch_);
}

void RunSessionGame::Advance(FrameInput input, bool replay) {
    // A frame before the oldest unconfirmed one would change what every machine already agreed on.
    if (frames_ < firstNoted_) throw std::logic_error("a confirmed frame played again");
    Scene().Advance(input, replay);
    KeepHolds();
    const size_t index = static_cast<size_t>(frames_ - firstNoted_);
    if (index == noted_.size()) noted_.emplace_back();
    Noted& noted = noted_[index];
    noted.Where = where_;
    noted.Note = Note ? Note(frames_) : std::string();
    ++frames_;
}

void RunSessionGame::Retry() {
    // The same seed, mode and players as the run's first start: its saved beginning is that start.
    RestoreRun(Scene(), start_);
    KeepHolds();
    ++where_.Runs;
    where_.RunFirstFrame = frames_;
}

void RunSessionGame::Confirmed(int32_t frame) {
    if (frame != firstNoted_ || noted_.empty()) throw std::logic_error("a frame confirmed out of order or unplayed");
    const Noted noted = std::move(noted_.front());
    noted_.pop_front();
    ++firstNoted_;
    if (frame >= FrameLimit) return;
    // An end held in a run that a retry has since replaced is no longer the scene's to carry out.
    if (noted.Where.Runs == where_.Runs) {
        S_MainGameClass& scene = Scene();
        const int32_t runFrame = frame - noted.Where.RunFirstFrame;
        // Frames played after the run's end only wait for the scene to change: not the run's.
        if (scene.Ended() != RunEnd::None && scene.EndedInFrame() < runFrame) return;
        scene.Confirmed(runFrame);
    }
    if (OnConfirmed) OnConfirmed(frame, noted.Note);
}
