#include "kit/video/FontLibrary.h"

#include <memory>

#include "kit/platform/Library.h"

namespace kit {

namespace {

// The name the library is installed under, as its run-time package provides it.
constexpr const char* TtfLibrary = "libSDL2_ttf-2.0.so.0";

bool LoadCalls(FontCalls& c) {
    // Kept for the process: the calls are handed out for as long as it runs.
    static const std::unique_ptr<platform::Library> ttfLibrary = platform::Library::Open(TtfLibrary);
    const platform::Library* ttf = ttfLibrary.get();
    if (!ttf) return false;
    return ttf->Find("TTF_Init", c.Init) && ttf->Find("TTF_WasInit", c.WasInit) && ttf->Find("TTF_Quit", c.Quit) &&
           ttf->Find("TTF_OpenFontIndex", c.OpenFontIndex) && ttf->Find("TTF_CloseFont", c.CloseFont) &&
           ttf->Find("TTF_FontLineSkip", c.FontLineSkip) && ttf->Find("TTF_GlyphMetrics32", c.GlyphMetrics32) &&
           ttf->Find("TTF_RenderGlyph32_Blended", c.RenderGlyph32Blended);
}

}  // namespace

const FontCalls* FontLibrary() {
    static FontCalls calls;
    static const bool loaded = LoadCalls(calls);  // once, whichever thread asks first
    return loaded ? &calls : nullptr;
}

}  // namespace kit
