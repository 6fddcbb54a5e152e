// What differs between running the game in a window and running it headless. The kit's drawing
// is the same for both: SDL's renderer, into a 640x480 target the driver provides.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <string>

#include "kit/base/ScreenSize.h"

namespace kit {

class Driver {
public:
    virtual ~Driver() = default;
    // Makes the draw target; false when there is none (the kit then cannot run).
    virtual bool Open() = 0;
    // The kit's message when Open failed.
    virtual std::string OpenFailure() const = 0;
    virtual SDL_Renderer* Renderer() const = 0;
    // The memory surface the renderer draws into, or nullptr when it draws on a graphics device.
    virtual SDL_Surface* MemorySurface() const = 0;
    // false when drawing calls are to leave the pixels alone (they still return as usual).
    virtual bool Rasterises() const = 0;
    // Shows the finished frame and paces the loop; 0, or -1 to end the main loop.
    virtual int Present() = 0;
    // Sets up the sound, before Open; sounds loaded and started from then on are kept by the
    // mixer until there is a device or a flip to play them.
    virtual void StartAudio() = 0;
    // The sound's part of a frame, right after the frame is presented.
    virtual void StepAudio() = 0;
    // 0 = go on, -1 = the program must end.
    virtual int ProcessMessages() = 0;
    virtual void ReadKeys(char buffer[256]) = 0;
    virtual int JoypadState(int pad) = 0;
    virtual int JoypadCount() = 0;
    // The window's place on the display; a driver without a window has none to change.
    virtual void SetFullScreen(bool) {}
    virtual void SetWindowScale(int) {}
    virtual int MaxWindowScale() const { return 1; }
};

}  // namespace kit
