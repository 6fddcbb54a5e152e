#include "kit/platform/WindowSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace platform {

namespace {

// Looked up in the libX11 that SDL has already loaded, so the kit needs no X11 link of its own.
using InternAtomFunction = Atom (*)(Display*, const char*, Bool);
using ChangePropertyFunction = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
using FlushFunction = int (*)(Display*);

constexpr const char* ComposeFileVariable = "XCOMPOSEFILE";

}  // namespace

void NameWindow(SDL_Window* window, const char* utf8Title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !utf8Title || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    auto internAtom = reinterpret_cast<InternAtomFunction>(dlsym(x11, "XInternAtom"));
    auto changeProperty = reinterpret_cast<ChangePropertyFunction>(dlsym(x11, "XChangeProperty"));
    auto flush = reinterpret_cast<FlushFunction>(dlsym(x11, "XFlush"));
    if (internAtom && changeProperty && flush) {
        Display* display = info.info.x11.display;
        const Atom utf8String = internAtom(display, "UTF8_STRING", False);
        changeProperty(display, info.info.x11.window, XA_WM_NAME, utf8String, 8, PropModeReplace,
                       reinterpret_cast<const unsigned char*>(utf8Title), static_cast<int>(std::strlen(utf8Title)));
        flush(display);
    }
    dlclose(x11);
}

QuietInputMethod::QuietInputMethod() {
    if (const char* previous = std::getenv(ComposeFileVariable)) Previous = previous;
    setenv(ComposeFileVariable, "/dev/null", 1);
}

QuietInputMethod::~QuietInputMethod() {
    if (Previous)
        setenv(ComposeFileVariable, Previous->c_str(), 1);
    else
        unsetenv(ComposeFileVariable);
}

// Without a GPU render node, OpenGL would be Mesa's software rasteriser, which takes a good part
// of a second to start and is no faster than SDL's own software renderer for one stretched
// texture. SDL's window framebuffer then goes straight to the display rather than through GL.
bool HasGpuRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Without a display SDL would fall back to drivers that show nothing (offscreen, dummy) and the
// game would run unseen; those are used only when SDL_VIDEODRIVER asks for them. X and Wayland are
// tried only where their display is named, so a missing one costs no messages of their libraries.
// false when no driver is left to try.
bool ChooseDisplayDrivers() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    const auto named = [](const char* variable) { return SDL_getenv(variable) && *SDL_getenv(variable); };
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy") continue;
        if ((name == "x11" && !named("DISPLAY")) || (name == "wayland" && !named("WAYLAND_DISPLAY"))) continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return !drivers.empty();
}

// The one line the player reads when no window can open: what is missing, not SDL's wording.
void ExplainMissingDisplay() {
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("video driver '%s' (SDL_VIDEODRIVER) cannot start: %s", SDL_getenv("SDL_VIDEODRIVER"), SDL_GetError());
    } else if ((!x || !*x) && (!wayland || !*wayland)) {
        SDL_SetError("no X or Wayland display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    } else {
        const std::string which = x && *x ? std::string("DISPLAY=") + x : std::string("WAYLAND_DISPLAY=") + wayland;
        SDL_SetError("no X or Wayland display could be opened (%s): %s", which.c_str(), SDL_GetError());
    }
}

}  // namespace platform
