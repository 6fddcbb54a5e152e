// The game's own window icon: a crescent moon and a star on the night sky, drawn in code so the
// program needs no icon file.
#pragma once

#include <SDL2/SDL_surface.h>

namespace kit {

// A new 32x32 ARGB8888 surface; the caller frees it.
SDL_Surface* MakeWindowIcon();

}  // namespace kit
