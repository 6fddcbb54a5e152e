// --synctest: every frame of a run is stepped, the run put back to where the frame began, and the
// frame stepped again, as a session does when it goes back to a saved frame and plays on. The
// first step is a replay (silent, its end held back), the second the local one that the game goes
// on with. Both must leave the same state, and putting the run back must give the saved state
// itself: state that the snapshot forgets, or that painting or a held end would change, shows
// here as a difference, named by the part of the state it is in.
#pragma once

#include <string>

#include "game/RunState.h"
#include "game/S_MainGameClass.h"

class SyncTest {
public:
    // Takes over the steps of `scene` until destroyed.
    explicit SyncTest(S_MainGameClass& scene);
    ~SyncTest();
    SyncTest(const SyncTest&) = delete;
    SyncTest& operator=(const SyncTest&) = delete;

    // The first difference found, with the run's frame (counted from its first, 0); empty while
    // there is none. After it the run plays on unchecked.
    const std::string& Failure() const { return FirstFailure; }
    // Frames checked so far.
    long Checked() const { return CheckedFrames; }

private:
    void Step(S_MainGameClass& scene);
    // Compares the parts of `found` with `expected`; false, with FirstFailure set, on a difference.
    bool Same(const RunState& expected, const RunState& found, int32_t frame, const char* what);

    S_MainGameClass& Scene;
    RunState Before, First, Second;
    std::string FirstFailure;
    long CheckedFrames = 0;
};
