// The real window with the headless runner's input: a script or the bot plays in an SDL window
// with the real audio device, so that the window's, the renderer's and the mixer's threads run as
// they do for a player. Frames are not paced: a soak runs as fast as the machine allows.
#pragma once

#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/desktop/WindowDriver.h"

namespace kit {

class ScriptedWindowDriver : public Driver {
public:
    explicit ScriptedWindowDriver(HeadlessRun& run) : Window(false), Input(run) {}
    bool Open() override { return Window.Open(); }
    std::string OpenFailure() const override { return Window.OpenFailure(); }
    SDL_Renderer* Renderer() const override { return Window.Renderer(); }
    SDL_Surface* MemorySurface() const override { return nullptr; }
    bool Rasterises() const override { return true; }
    int Present() override;
    void StartAudio() override { Window.StartAudio(); }
    void StepAudio() override { Window.StepAudio(); }
    int ProcessMessages() override { return Window.ProcessMessages(); }
    void ReadKeys(char buffer[256]) override { Input.ReadKeys(buffer); }
    int JoypadState(int pad) override { return Input.JoypadState(pad); }
    int JoypadCount() override { return Input.JoypadCount(); }
    void SetFullScreen(bool on) override { Window.SetFullScreen(on); }
    void SetWindowScale(int scale) override { Window.SetWindowScale(scale); }
    int MaxWindowScale() const override { return Window.MaxWindowScale(); }

private:
    WindowDriver Window;
    HeadlessDriver Input;  // its scripted input and flip hook; never opened
};

}  // namespace kit
