// The driver of the real game: an SDL window, the 640x480 picture rendered into a target texture
// and scaled evenly into the client area with black bars, pacing by vsync on 60 Hz displays and
// by the clock otherwise, keyboard and joypads from SDL.
#pragma once

#include "kit/driver/Driver.h"
#include "kit/driver/FrameLog.h"
#include "kit/driver/desktop/FramePacer.h"
#include "kit/input/Joypads.h"
#include "kit/input/KeyboardFilter.h"
#include "kit/video/LevelBand.h"

namespace kit {

class WindowDriver : public Driver {
public:
    // Without pacing, frames follow one another as fast as they are made (scripted soaks).
    explicit WindowDriver(bool paced = true) : Paced(paced) {}
    ~WindowDriver() override;
    bool Open() override;
    std::string OpenFailure() const override;
    SDL_Renderer* Renderer() const override { return Render; }
    SDL_Surface* MemorySurface() const override { return nullptr; }
    bool Rasterises() const override { return true; }
    int Present() override;
    void StartAudio() override {}
    void StepAudio() override;
    int ProcessMessages() override;
    void ReadKeys(char buffer[256]) override;
    int JoypadState(int pad) override { return Pads.State(pad); }
    int JoypadCount() override { return Pads.Count(); }
    void SetFullScreen(bool on) override;
    void SetWindowScale(int scale) override;
    int MaxWindowScale() const override;

private:
    bool CreateRenderer(bool vsync, bool software);
    void HandleEvent(const SDL_Event& event);
    void RunShortcut(Shortcut shortcut);
    bool FullScreen() const;
    void EnterFullScreen();
    void LeaveFullScreen();
    void NoteWindowedSize();
    const SDL_Rect& PicturePlace();
    void CheckVsync();
    bool Inactive() const { return !Focused || Minimised; }

    SDL_Window* Window = nullptr;
    SDL_Renderer* Render = nullptr;
    SDL_Texture* Target = nullptr;
    SDL_Rect Place{0, 0, ScreenWidth, ScreenHeight};  // where the picture went at the last present
    LevelBand Band;
    Joypads Pads;
    FramePacer Pacer;
    bool Paced;
    FrameLog Log;

    bool Vsync = false;        // presenting waits for the retrace of a 60 Hz display
    bool VsyncDecided = false; // whether vsync really paces has been measured
    int VsyncSamples = 0;
    uint64_t VsyncStart = 0;
    uint64_t Presents = 0;
    int AudioSteps = 0;

    bool Focused = true;       // a window manager may never tell us; assume active until told
    bool Minimised = false;
    bool Closed = false;
    int PassesInactive = 0;    // main-loop passes since the window went inactive
    KeyboardFilter Keys;
    SDL_Rect WindowedPlace{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth, ScreenHeight};
};

}  // namespace kit
