/*
 * Owns a 32-bit ARGB surface of the screen's size and a software renderer drawing into it, and
 * frees both at destruction.
 */
#include "kit/driver/MemoryScreen.h"

#include "kit/base/ScreenSize.h"

namespace kit {

MemoryScreen::~MemoryScreen() {
    if (Soft) SDL_DestroyRenderer(Soft);
    if (Pixels) SDL_FreeSurface(Pixels);
}

bool MemoryScreen::Open() {
    Pixels = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Pixels) return false;
    // Opaque black in ARGB8888: the alpha byte full, the colour bytes zero.
    SDL_FillRect(Pixels, nullptr, 0xFF000000u);
    Soft = SDL_CreateSoftwareRenderer(Pixels);
    return Soft != nullptr;
}

}  // namespace kit
