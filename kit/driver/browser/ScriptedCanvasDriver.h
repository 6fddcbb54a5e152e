// The browser's test run: the headless driver (scripted input, virtual time, no sound device, a
// screen that can be read back) whose every frame is also shown on the page's canvas, so that the
// page's own picture can be compared with the headless runner's. Frames are not paced.
#pragma once

#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/browser/CanvasOutput.h"

namespace kit {

class ScriptedCanvasDriver : public Driver {
public:
    explicit ScriptedCanvasDriver(HeadlessRun& run) : Run(run) {}
    bool Open() override;
    std::string OpenFailure() const override;
    SDL_Renderer* Renderer() const override { return Run.Renderer(); }
    SDL_Surface* MemorySurface() const override { return Run.MemorySurface(); }
    bool Rasterises() const override { return Run.Rasterises(); }
    int Present() override;
    void StartAudio() override { Run.StartAudio(); }
    void StepAudio() override { Run.StepAudio(); }
    int ProcessMessages() override;
    void ReadKeys(char buffer[256]) override { Run.ReadKeys(buffer); }
    int JoypadState(int pad) override { return Run.JoypadState(pad); }
    int JoypadCount() override { return Run.JoypadCount(); }

private:
    HeadlessDriver Run;
    CanvasOutput Output;
};

}  // namespace kit
