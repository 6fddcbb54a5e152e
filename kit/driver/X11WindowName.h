// The window's legacy X11 name. SDL writes WM_NAME through the character locale, and in the "C"
// locale a Japanese title arrives mangled; window managers read the UTF-8 _NET_WM_NAME, but tools
// that find windows by name (xdotool) read WM_NAME.
#pragma once

#include <SDL2/SDL_video.h>

namespace kit {

// Rewrites WM_NAME as UTF8_STRING on X11; does nothing under any other video driver.
void SetX11WindowName(SDL_Window* window, const char* utf8Title);

}  // namespace kit
