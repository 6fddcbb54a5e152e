// The libraries behind the font: SDL_ttf and fontconfig, with FreeType, HarfBuzz and GLib behind
// them. The program does not link them: they are loaded when the font is, on its worker thread
// after the title's first picture, since loading nine libraries with the program made every start
// (and every headless run) 3.5 ms longer for text that the first picture does not show.
#pragma once

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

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
    decltype(&FcNameParse) NameParse;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternGetInteger) PatternGetInteger;
    decltype(&FcPatternGetLangSet) PatternGetLangSet;
    decltype(&FcLangSetHasLang) LangSetHasLang;
    decltype(&FcPatternDestroy) PatternDestroy;
    decltype(&FcFini) Fini;
};

// Loads both libraries the first time (from any thread; they stay loaded) and gives their calls,
// or nullptr when a library or a call is missing, which leaves the game without text.
const FontCalls* FontLibrary();

}  // namespace kit
