/*
 * Fills the call table straight from the linked SDL_ttf functions, so it never returns null.
 */
#include "kit/video/FontLibrary.h"

namespace kit {

const FontCalls* FontLibrary() {
    static const FontCalls calls{TTF_Init,      TTF_WasInit,       TTF_Quit,           TTF_OpenFontIndex,
                                 TTF_CloseFont, TTF_FontLineSkip, TTF_GlyphMetrics32, TTF_RenderGlyph32_Blended};
    return &calls;
}

}  // namespace kit
