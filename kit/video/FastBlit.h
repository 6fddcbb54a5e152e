// Integer blits of unturned pictures straight into a memory surface. SDL's generic software path
// for a colour- and alpha-modulated copy is several times slower, and the main game lays three
// translucent full-screen fog copies over every frame.
#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>

#include "kit/video/Rgb.h"

namespace kit {

struct BlitPlan {
    int Left = 0, Top = 0;   // where the cell's top-left corner lands
    int ScaleShift = 0;      // 0: scale 1, 1: scale 2
    bool Mirrored = false;   // flip left-right
    bool UseAlpha = true;    // false: the cell's alpha is ignored (drawn as opaque)
    uint8_t Opacity = 255;   // multiplies the pixel's alpha
    Rgb Tint;                // multiplies the colour channels
};

// Copies `cell` of an ARGB8888 picture into an ARGB8888 surface, clipped to the surface.
void BlitArgb(const SDL_Surface* source, const SDL_Rect& cell, SDL_Surface* target, const BlitPlan& plan);

}  // namespace kit
