#include "kit/driver/HeadlessDriver.h"

#include <cstring>
#include <vector>

#include "kit/audio/Audio.h"

namespace kit {

HeadlessRun& TheHeadlessRun() {
    static HeadlessRun run;
    return run;
}

void ClearHeadlessRun() {
    HeadlessRun& run = TheHeadlessRun();
    run.Sound.Capture.Finish();
    run.Sound.MixedFrames = 0;
    run.Input = ScriptedInput{};
    run.FlipHook = nullptr;
}

bool HeadlessDriver::Open() { return Screen.Open(); }

int HeadlessDriver::Present() {
    Log.Presented();
    const int finished = FinishedFrame++;
    const auto& hook = Run.FlipHook;
    if (hook && !hook(finished)) return -1;
    return 0;
}

// No device: the mixer runs from the start and is driven by the flips alone.
void HeadlessDriver::StartAudio() { audio::InitWithoutDevice(); }

// Without mixing, nothing ever drains the streams: decoding ahead would only cost time (the
// better part of the start-up when music plays on the title).
void HeadlessDriver::StepAudio() {
    if (!Mixing()) return;
    audio::Pump();
    MixFrameSound();
}

bool HeadlessDriver::Mixing() const { return Run.MixesEveryFlip || Run.Sound.Capture.Active(); }

// One frame's share of the sound; with a rate that 60 does not divide, the shares alternate so
// that no sample is lost over time.
void HeadlessDriver::MixFrameSound() {
    MixedSound& sound = Run.Sound;
    const long long rate = audio::MixRate();
    const long long frame = sound.MixedFrames;
    const int frames = static_cast<int>((frame + 1) * rate / 60 - frame * rate / 60);
    sound.MixedFrames = frame + 1;
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    audio::MixInto(samples.data(), frames);
    sound.Capture.Append(samples.data(), frames);
}

void HeadlessDriver::ReadKeys(char buffer[256]) { std::memcpy(buffer, Run.Input.Keys, 256); }

int HeadlessDriver::JoypadState(int pad) {
    if (pad < 1 || pad > Run.Input.AttachedPads) return 0;
    return Run.Input.PadBits[pad - 1];
}

int HeadlessDriver::JoypadCount() { return Run.Input.AttachedPads; }

}  // namespace kit
