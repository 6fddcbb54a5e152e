// The real window with the headless runner's input: a script or the bot plays in an SDL window
// with the real audio device, so that the window's, the renderer's and the mixer's threads run as
// they do for a player. Frames are not paced: a soak runs as fast as the machine allows.
#pragma once

#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/WindowDriver.h"

namespace kit {

class ScriptedWindowDriver : public Driver {
public:
    ScriptedWindowDriver() : Window(false) {}
    bool Open() override { return Window.Open(); }
    SDL_Renderer* Renderer() const override { return Window.Renderer(); }
    SDL_Surface* MemorySurface() const override { return nullptr; }
    int Present() override;
    int ProcessMessages() override { return Window.ProcessMessages(); }
    void ReadKeys(char buffer[256]) override { Input.ReadKeys(buffer); }
    int JoypadState(int pad) override { return Input.JoypadState(pad); }
    int JoypadCount() override { return Input.JoypadCount(); }

private:
    WindowDriver Window;
    HeadlessDriver Input;  // its scripted input and flip hook; never opened
};

}  // namespace kit
