/*
 * Rollback plays frames on known or guessed inputs and goes back when a guess proves wrong. The
 * game saves a state after every frame in SlotOf's ring. Learn and Revisit lower revisit_ to the
 * earliest frame to replay. CatchUp loads that frame's state and replays through Play, and Advance
 * plays one new frame. Confirm walks confirmed_ up to the frames every player's input is known for
 * and that have been played, passing each checked frame's hash out once.
 */
#include "session/Rollback.h"

#include <algorithm>

namespace {

// Inputs are taken this many frames beyond the confirmed ones: more than any honest machine can be
// ahead (it waits after MaxGuessedFrames and sends the input delay ahead), so a stranger's flood
// cannot grow the queues.
constexpr int32_t InputWindow = 128;

// The state before frame f sits in slot f % SessionSaveSlots and is overwritten SessionSaveSlots
// frames later.
int SlotOf(int32_t frame) { return frame % SessionSaveSlots; }

}  // namespace

Rollback::Rollback(SessionGame& game, int32_t players, int32_t inputDelay)
    : game_(game), inputDelay_(inputDelay), inputs_(static_cast<size_t>(players), PlayerInputs(inputDelay)) {
    // The starting state is kept as the state before frame 0, so a replay from frame 0 can load
    // it.
    game_.SaveState(SlotOf(0));
}

int32_t Rollback::Known() const {
    int32_t known = INT32_MAX;
    for (const PlayerInputs& inputs : inputs_) known = std::min(known, inputs.Known());
    return known;
}

void Rollback::PushLocal(int32_t player, uint8_t bits) {
    // Pushes only when the queue ends exactly inputDelay frames ahead: at frame 10 with delay 2,
    // only when Known() is 12.
    if (inputs_[player].Known() == Frame() + inputDelay_) inputs_[player].Push(bits);
}

void Rollback::Learn(int32_t player, int32_t first, std::span<const uint8_t> bits) {
    // Frames at or beyond Known() + InputWindow are dropped.
    const int32_t before = inputs_[player].Learn(first, bits, Known() + InputWindow);
    if (before < 0) return;
    const int32_t end = std::min(inputs_[player].Known(), Frame());
    // Only frames already played can differ; the first mismatch sets revisit_, and every later
    // frame is replayed anyway.
    for (int32_t frame = before; frame < end; ++frame) {
        if (PlayerBits(played_[frame], player) != inputs_[player].At(frame)) {
            revisit_ = std::min(revisit_, frame);
            return;
        }
    }
}

bool Rollback::Revisit(int32_t frame) {
    if (frame < confirmed_) return false;
    // A frame not yet played needs no replay but is still accepted.
    if (frame < Frame()) revisit_ = std::min(revisit_, frame);
    return true;
}

void Rollback::CatchUp(const SessionEvents& events) {
    // Nothing before the current frame changed: only the mark is cleared.
    if (revisit_ >= Frame()) {
        revisit_ = INT32_MAX;
        return;
    }
    int32_t end = Frame();
    // With revisit_ 20, Frame() 26 and a hold at 23, frames 20 to 22 are replayed and Frame() ends
    // at 23, behind where it was.
    if (const auto hold = events.Hold()) end = std::clamp(*hold, revisit_, end);
    game_.LoadState(SlotOf(revisit_));
    // Cutting played_ rewinds Frame() to revisit_, so Play appends from there.
    played_.resize(static_cast<size_t>(revisit_));
    const int32_t count = end - revisit_;
    while (Frame() < end) Play(events, true);
    revisit_ = INT32_MAX;
    ++stats_.Rollbacks;
    stats_.FramesReplayed += count;
    stats_.LongestRollback = std::max(stats_.LongestRollback, count);
}

void Rollback::Advance(const SessionEvents& events) {
    Play(events, false);
    ++stats_.FramesPlayed;
}

void Rollback::Play(const SessionEvents& events, bool replay) {
    const int32_t frame = Frame();
    FrameInput input = 0;
    for (size_t player = 0; player < inputs_.size(); ++player)
        input = WithPlayerBits(input, static_cast<int>(player), inputs_[player].At(frame));
    if (events.RetryAt(frame)) game_.Retry();
    game_.Advance(input, replay);
    played_.push_back(input);
    // Frame 29 is checked, since (29 + 1) % 30 == 0; a replay overwrites the hash it kept.
    if ((frame + 1) % CheckInterval == 0) checkHashes_[frame] = game_.StateHash();
    // Saved as the state before frame + 1, the slot CatchUp loads to replay from it.
    game_.SaveState(SlotOf(frame + 1));
}

void Rollback::Confirm(std::vector<StateCheck>& checks) {
    // A frame must be both played and known for every player.
    const int32_t end = std::min(Known(), Frame());
    for (; confirmed_ < end; ++confirmed_) {
        game_.Confirmed(confirmed_);
        if (const auto hash = checkHashes_.find(confirmed_); hash != checkHashes_.end()) {
            checks.push_back({confirmed_, hash->second});
            // Erased so each hash is passed out once.
            checkHashes_.erase(hash);
        }
    }
}

int32_t Rollback::Awaited(int32_t local) const {
    const int32_t known = Known();
    for (int32_t player = 0; player < static_cast<int32_t>(inputs_.size()); ++player)
        if (player != local && inputs_[player].Known() == known) return player;
    return local;
}
