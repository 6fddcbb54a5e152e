// What a session needs of the game it keeps in step between machines. The session plays frames
// ahead on a guess of the others' inputs; when a guess turns out wrong it loads the state it kept
// before that frame and plays the frames again within the same displayed frame. So a frame must be
// playable without painting, any number of times, from a kept state.
#pragma once

#include <cstdint>

#include "input/FrameInput.h"

// The session keeps states in slots 0..SessionSaveSlots-1: one for each frame it may still have
// to go back to, and the one before the oldest.
constexpr int SessionSaveSlots = 10;

class SessionGame {
public:
    virtual ~SessionGame() = default;
    // Keeps the whole state in a slot, replacing what was kept there; and puts it back.
    virtual void SaveState(int slot) = 0;
    virtual void LoadState(int slot) = 0;
    virtual uint64_t StateHash() = 0;
    // Plays one frame with every player's actions, without painting. replay: the frame was played
    // before on a guess that turned out wrong, and is played again to catch up.
    virtual void Advance(FrameInput input, bool replay) = 0;
    // Every machine agreed to start the run again: it starts from its beginning before the next
    // Advance. Called again when the frames after it are played again.
    virtual void Retry() = 0;
    // Frame `frame` (the frame-th Advance, from 0) will never be played again: what it does once
    // and for good (a sound, a save, a scene change) happens now. Once per frame, in order; the
    // game may already be some frames further.
    virtual void Confirmed(int32_t frame) = 0;
};
