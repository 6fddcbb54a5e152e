#include "kit/driver/browser/CanvasOutput.h"

#include <SDL2/SDL.h>

#include "kit/driver/Driver.h"

namespace kit {

CanvasOutput::~CanvasOutput() {
    if (Shown) SDL_DestroyWindow(Shown);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CanvasOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    Shown = SDL_CreateWindow("", 0, 0, ScreenWidth, ScreenHeight, 0);
    return Shown && SDL_GetWindowSurface(Shown);
}

std::string CanvasOutput::Failure() const { return "cannot draw on the page's canvas: " + std::string(SDL_GetError()); }

// The window's surface is the canvas's pixels; updating it hands them to the page in one piece.
void CanvasOutput::Show(SDL_Surface* picture) {
    SDL_Surface* canvas = SDL_GetWindowSurface(Shown);
    if (!canvas) return;
    // Copied as it is: the picture's alpha means nothing once it is finished.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture, nullptr, canvas, nullptr);
    SDL_UpdateWindowSurface(Shown);
}

}  // namespace kit
