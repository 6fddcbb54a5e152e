/*
 * Sets an SDL window's X11 WM_NAME property to a UTF-8 title typed UTF8_STRING, calling libX11
 * functions looked up at run time in the copy already loaded into the process. When SDL is built
 * without the X11 video driver, it does nothing.
 */
#include "kit/driver/X11WindowName.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

namespace kit {

namespace {

// Looked up in the libX11 that SDL has already loaded, so the kit needs no X11 link of its own.
using InternAtomFunction = Atom (*)(Display*, const char*, Bool);
using ChangePropertyFunction = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
using FlushFunction = int (*)(Display*);

}  // namespace

void SetX11WindowName(SDL_Window* window, const char* utf8Title) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Returns quietly for a null window or title, or when SDL reports a window system other than
    // X11.
    if (!window || !utf8Title || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // RTLD_NOLOAD finds a libX11 already loaded and never loads one; the handle adds a reference
    // that dlclose below drops.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    auto internAtom = reinterpret_cast<InternAtomFunction>(dlsym(x11, "XInternAtom"));
    auto changeProperty = reinterpret_cast<ChangePropertyFunction>(dlsym(x11, "XChangeProperty"));
    auto flush = reinterpret_cast<FlushFunction>(dlsym(x11, "XFlush"));
    // A missing symbol skips the property change.
    if (internAtom && changeProperty && flush) {
        Display* display = info.info.x11.display;
        const Atom utf8String = internAtom(display, "UTF8_STRING", False);
        changeProperty(display, info.info.x11.window, XA_WM_NAME, utf8String, 8, PropModeReplace,
                       reinterpret_cast<const unsigned char*>(utf8Title), static_cast<int>(std::strlen(utf8Title)));
        // Sends the request to the X server now instead of leaving it in the output buffer.
        flush(display);
    }
    dlclose(x11);
#else
    (void)window;
    (void)utf8Title;
#endif
}

}  // namespace kit
