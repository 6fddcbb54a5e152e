// The font's library, SDL_ttf, with FreeType behind it. On the desktop the program does not link
// it: it is loaded when the font is, on its worker thread beside the window's start, since loading
// the font's libraries with the program made every start (and every headless run) 3.5 ms longer
// on the main thread, before anything else could begin. The browser links it.
#pragma once

#include <SDL2/SDL_ttf.h>

namespace kit {

struct FontCalls {
    decltype(&TTF_Init) Init;
    decltype(&TTF_WasInit) WasInit;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFontIndex) OpenFontIndex;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_FontLineSkip) FontLineSkip;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32Blended;
};

// The library's calls (loaded the first time, from any thread; it stays loaded), or nullptr when
// the library or a call is missing, which leaves the game without text.
const FontCalls* FontLibrary();

}  // namespace kit
