#include "kit/driver/browser/ScriptedCanvasDriver.h"

#include <SDL2/SDL_events.h>

namespace kit {

bool ScriptedCanvasDriver::Open() { return Run.Open() && Output.Open(); }

std::string ScriptedCanvasDriver::OpenFailure() const { return Run.Renderer() ? Output.Failure() : Run.OpenFailure(); }

int ScriptedCanvasDriver::Present() {
    if (Run.Rasterises()) Output.Show(Run.MemorySurface());
    return Run.Present();
}

// The page's keys and clicks are no input of a scripted run.
int ScriptedCanvasDriver::ProcessMessages() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return 0;
}

}  // namespace kit
