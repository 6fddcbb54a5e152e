#include "kit/video/FontLibrary.h"

#include <memory>
#include <mutex>

#include "kit/platform/Library.h"

namespace kit {

namespace {

// The name the library is installed under, as its run-time package provides it.
constexpr const char* TtfLibrary = "libSDL2_ttf-2.0.so.0";

template <typename Call>
bool Find(const platform::Library* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(library->Find(name));
    return call != nullptr;
}

bool LoadCalls(FontCalls& c) {
    // Kept for the process: the calls are handed out for as long as it runs.
    static const std::unique_ptr<platform::Library> ttfLibrary = platform::Library::Open(TtfLibrary);
    const platform::Library* ttf = ttfLibrary.get();
    if (!ttf) return false;
    return Find(ttf, "TTF_Init", c.Init) && Find(ttf, "TTF_WasInit", c.WasInit) && Find(ttf, "TTF_Quit", c.Quit) &&
           Find(ttf, "TTF_OpenFontIndex", c.OpenFontIndex) && Find(ttf, "TTF_CloseFont", c.CloseFont) &&
           Find(ttf, "TTF_FontLineSkip", c.FontLineSkip) && Find(ttf, "TTF_GlyphMetrics32", c.GlyphMetrics32) &&
           Find(ttf, "TTF_RenderGlyph32_Blended", c.RenderGlyph32Blended);
}

}  // namespace

const FontCalls* FontLibrary() {
    static FontCalls calls;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] { loaded = LoadCalls(calls); });
    return loaded ? &calls : nullptr;
}

}  // namespace kit
