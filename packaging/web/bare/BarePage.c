/* The benchmark's yardstick: the least an SDL page can do before its first picture (SDL's video
   on the canvas, a software surface copied onto it), built with the game's libraries and flags.
   It counts its presents to the page as the game does; the second is its "title". */
#include <SDL.h>
#include <emscripten.h>

static SDL_Window* window;
static SDL_Surface* screen;
static int presents;

static void Frame(void) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 0, 0, presents * 40 % 256));
    SDL_BlitSurface(screen, NULL, SDL_GetWindowSurface(window), NULL);
    SDL_UpdateWindowSurface(window);
    ++presents;
    EM_ASM({ if (Module.onPresented) Module.onPresented($0); }, presents);
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    window = SDL_CreateWindow("", 0, 0, 640, 480, 0);
    screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!window || !screen) return 1;
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
