// What a headless run is given from outside: how it was chosen to draw and mix, the scripted keys
// and pads, the flip hook, and the sound it mixes with the capture that may record it. The runner
// and the tests set input, hook and capture before KitInit; KitEnd clears them, while the choice
// stays until KitUseHeadless is called again.
#pragma once

#include <functional>

#include "kit/driver/WavCapture.h"

namespace kit {

constexpr int MaxPads = 4;

struct ScriptedInput {
    char Keys[256] = {};
    int PadBits[MaxPads] = {};
    int AttachedPads = 0;  // pads 1..AttachedPads are attached
};

// One frame's share of the sound is mixed at every flip, whether or not it is captured.
struct MixedSound {
    WavCapture Capture;
    long long MixedFrames = 0;  // audio frames mixed so far, to spread the rate over the flips
};

struct HeadlessRun {
    bool Draws = true;           // false: every drawing call returns as usual, nothing is rasterised
    bool MixesEveryFlip = true;  // false: the flips mix only while the sound is captured
    ScriptedInput Input;
    std::function<bool(int)> FlipHook;
    MixedSound Sound;
};

HeadlessRun& TheHeadlessRun();
// Finishes the capture and forgets all input and the hook (at KitEnd).
void ClearHeadlessRun();

}  // namespace kit
