// The page's canvas as the kit's output in the browser: an SDL window of 640x480 on the canvas,
// into which a finished picture is copied as it is. The page scales the canvas to the browser
// window, so the pixels the game drew are the pixels the page shows.
#pragma once

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <string>

namespace kit {

class CanvasOutput {
public:
    CanvasOutput() = default;
    ~CanvasOutput();
    CanvasOutput(const CanvasOutput&) = delete;
    CanvasOutput& operator=(const CanvasOutput&) = delete;

    // Starts SDL's video on the canvas; false with SDL's reason in Failure().
    bool Open();
    std::string Failure() const;
    SDL_Window* Window() const { return Shown; }
    // Copies the picture onto the canvas.
    void Show(SDL_Surface* picture);

private:
    SDL_Window* Shown = nullptr;
};

}  // namespace kit
