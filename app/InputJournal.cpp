/*
 * Recording samples the game's input after each frame and writes only what changed since the
 * previous frame. Replay loads a script and, before each frame, applies that frame's events to a
 * RawInput that takes the devices' place. Both fix the game's time to the seed. Keys are input 0,
 * and pads are numbered from 1.
 */
#include "app/InputJournal.h"

#include <algorithm>

#include "game/GameTime.h"

namespace {

// The devices' state as the game sampled it in this frame.
RawInput SampledInput() {
    RawInput input{};
    // Any hold count above zero counts as down.
    for (int k = 0; k < 256; ++k) input.Keys[k] = InputState.KeyHold[k] > 0 ? 1 : 0;
    for (int p = 0; p < PlayerCount; ++p)
        for (int s = 0; s < PadSlotCount; ++s)
            if (InputState.PadHold[p][s] > 0) input.PadBits[p] |= 1 << PadSlotBit[s];
    return input;
}

}  // namespace

bool InputRecording::Open(const std::string& path, int64_t seed, GameLanguage language) {
    const std::string heading = "# recorded by hoshifuru --record\n# seed " + std::to_string(seed) + "\n# lang " +
                                LanguageName(language) + "\n";
    if (!Recorder.Open(path, heading)) return false;
    FixGameTime(static_cast<std::time_t>(seed));
    return true;
}

void InputRecording::AfterFrame(int frame) {
    const RawInput now = SampledInput();
    for (int k = 0; k < 256; ++k)
        if (now.Keys[k] != Previous.Keys[k]) Recorder.Record(frame, ScriptInput{0, k}, now.Keys[k] != 0);
    for (int p = 0; p < PlayerCount; ++p)
        for (int bit = 0; bit < 32; ++bit)
            if (((now.PadBits[p] ^ Previous.PadBits[p]) >> bit) & 1)
                Recorder.Record(frame, ScriptInput{p + 1, bit}, (now.PadBits[p] >> bit) & 1);
    // Previous starts all zero, so a key already held on frame 0 is recorded as going down then.
    Previous = now;
}

bool InputReplay::Load(const std::string& path, std::string& error) {
    if (!LoadInputScript(path, Script, error)) return false;
    // The comma sets the message and returns false.
    if (!Script.Seed()) return error = path + ": no '# seed N' line; record it with --record", false;
    FixGameTime(static_cast<std::time_t>(*Script.Seed()));
    // PadCount is raised to the highest pad number the script uses, and never lowered.
    for (int pad : Script.Pads()) Input.PadCount = std::max(Input.PadCount, pad);
    ReplaceDevices(&Input);
    return true;
}

std::optional<GameLanguage> InputReplay::Language() const {
    return Script.Language() ? LanguageNamed(*Script.Language()) : std::nullopt;
}

void InputReplay::BeforeFrame(int frame) {
    for (const ScriptEvent& event : Script.EventsAt(frame)) {
        if (event.Input.Pad == 0)
            Input.Keys[event.Input.Code] = event.Down ? 1 : 0;
        else if (event.Down)
            Input.PadBits[event.Input.Pad - 1] |= 1 << event.Input.Code;
        else
            Input.PadBits[event.Input.Pad - 1] &= ~(1 << event.Input.Code);
    }
    // After the script's last frame, nullptr hands input back to the devices. This repeats on
    // every later frame.
    if (frame > Script.LastFrame()) ReplaceDevices(nullptr);
}
