// The 640x480 picture in memory, drawn by SDL's software renderer: the headless runner's screen,
// and the page's, which each present then copies onto the canvas.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

namespace kit {

class MemoryScreen {
public:
    MemoryScreen() = default;
    ~MemoryScreen();
    MemoryScreen(const MemoryScreen&) = delete;
    MemoryScreen& operator=(const MemoryScreen&) = delete;

    // Makes the picture, black, and its renderer; false when SDL cannot.
    bool Open();
    SDL_Surface* Surface() const { return Pixels; }
    SDL_Renderer* Renderer() const { return Soft; }

private:
    SDL_Surface* Pixels = nullptr;
    SDL_Renderer* Soft = nullptr;
};

}  // namespace kit
