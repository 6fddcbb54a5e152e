// The driver of the game in a browser: SDL's software renderer draws into a memory surface, as
// headless, and every present copies it onto the page's canvas. The browser calls the main loop
// once a display refresh, so presenting never waits; keys, pads and focus come from SDL's
// handling of the page's events, and sound from the page's audio, which the browser lets start
// at the player's first key or click.
#pragma once

#include "kit/driver/Driver.h"
#include "kit/driver/MemoryScreen.h"
#include "kit/driver/browser/CanvasOutput.h"
#include "kit/input/Joypads.h"
#include "kit/input/KeyboardFilter.h"

namespace kit {

class CanvasDriver : public Driver {
public:
    ~CanvasDriver() override;
    bool Open() override;
    std::string OpenFailure() const override { return Output.Failure(); }
    SDL_Renderer* Renderer() const override { return Screen.Renderer(); }
    SDL_Surface* MemorySurface() const override { return Screen.Surface(); }
    bool Rasterises() const override { return true; }
    int Present() override;
    void StartAudio() override {}
    void StepAudio() override;
    int ProcessMessages() override;
    void ReadKeys(char buffer[256]) override;
    int JoypadState(int pad) override { return Pads.State(pad); }
    int JoypadCount() override { return Pads.Count(); }

private:
    void HandleEvent(const SDL_Event& event);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void RunShortcut(Shortcut shortcut);

    CanvasOutput Output;
    MemoryScreen Screen;
    Joypads Pads;
    KeyboardFilter Keys;
    int Presents = 0;
    bool AudioOpened = false;
    bool EscapeLeftFullScreen = false;  // that Escape is the page's until it is released
};

}  // namespace kit
