// Scripted input and the flip hook of the headless driver. Set up before KitInit by the runner
// and the tests, in force until KitEnd clears it.
#pragma once

#include <functional>

#include "kit/driver/WavCapture.h"

namespace kit {

constexpr int MaxPads = 4;

struct HeadlessInput {
    char Keys[256] = {};
    int PadBits[MaxPads] = {};
    int AttachedPads = 0;  // pads 1..AttachedPads are attached
    std::function<bool(int)> FlipHook;
    WavCapture Capture;
    long long MixedFrames = 0;  // audio frames mixed so far, to spread the rate over the flips
};

HeadlessInput& Scripted();
// Finishes the capture and forgets all input and the hook (at KitEnd).
void ResetScripted();

}  // namespace kit
