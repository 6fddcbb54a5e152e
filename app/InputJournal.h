// --record and --replay of the game program: a session's keys and buttons as an input script (the
// headless runner's format, with the session's seed), written as it is played or played back
// frame for frame in the window. The game's time is fixed to the seed for the whole session,
// so the course repeats.
#pragma once

#include <cstdint>
#include <string>

#include "app/GameLanguage.h"
#include "input/InputScript.h"
#include "input/InputState.h"
#include "input/ScriptRecorder.h"

class InputRecording {
public:
    // Fixes the game's time to `seed` and starts the script with the seed and the language the
    // session starts in. false when FILE cannot be written.
    bool Open(const std::string& path, int64_t seed, GameLanguage language);
    // After each frame: every key and pad input that went down or up in it.
    void AfterFrame(int frame);
    // At the end of the session; false when any of the script did not reach the file.
    bool Finish() { return Recorder.Close(); }

private:
    ScriptRecorder Recorder;
    RawInput Previous{};
};

class InputReplay {
public:
    // Reads the script and fixes the game's time to its seed. false with a message on a broken
    // script or one without a seed.
    bool Load(const std::string& path, std::string& error);
    // Before each frame: the script's input takes the devices' place until its last event, then
    // the devices take over again.
    void BeforeFrame(int frame);
    // The language the session was recorded in; nothing for a script that does not say.
    std::optional<GameLanguage> Language() const;

private:
    InputScript Script;
    RawInput Input{};
};
