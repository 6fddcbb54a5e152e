// The driver without window or audio device: SDL's software renderer draws into a memory
// surface that can be read back, input comes from the script, and time is virtual.
#pragma once

#include "kit/driver/Driver.h"
#include "kit/driver/FrameLog.h"
#include "kit/driver/HeadlessRun.h"
#include "kit/driver/MemoryScreen.h"

namespace kit {

class HeadlessDriver : public Driver {
public:
    explicit HeadlessDriver(HeadlessRun& run) : Run(run) {}
    bool Open() override;
    std::string OpenFailure() const override { return "cannot make the off-screen surface"; }
    SDL_Renderer* Renderer() const override { return Screen.Renderer(); }
    SDL_Surface* MemorySurface() const override { return Screen.Surface(); }
    bool Rasterises() const override { return Run.Draws; }
    int Present() override;
    void StartAudio() override;
    void StepAudio() override;
    int ProcessMessages() override { return 0; }
    void ReadKeys(char buffer[256]) override;
    int JoypadState(int pad) override;
    int JoypadCount() override;

private:
    // Whether the flips mix sound: asked for, or captured.
    bool Mixing() const;
    void MixFrameSound();

    HeadlessRun& Run;
    MemoryScreen Screen;
    int FinishedFrame = -1;
    FrameLog Log;
};

}  // namespace kit
