#include "kit/platform/WindowSystem.h"

#include <SDL2/SDL.h>

namespace platform {

// Every Windows display has Direct3D, WARP at the least.
bool HasGpuRenderNode() { return true; }

// SDL's windows driver is the one that shows a window; offscreen and dummy only when asked for.
bool ChooseDisplayDrivers() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows");
    return true;
}

void ExplainMissingDisplay() {
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("video driver '%s' (SDL_VIDEODRIVER) cannot start: %s", SDL_getenv("SDL_VIDEODRIVER"), SDL_GetError());
    } else {
        SDL_SetError("no window can be opened: %s", SDL_GetError());
    }
}

// SDL gives a Windows window its UTF-8 title as it is.
void NameWindow(SDL_Window*, const char*) {}

// Windows parses no compose table.
QuietInputMethod::QuietInputMethod() = default;
QuietInputMethod::~QuietInputMethod() = default;

}  // namespace platform
