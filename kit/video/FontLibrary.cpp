#include "kit/video/FontLibrary.h"

#include <memory>
#include <mutex>

#include "kit/platform/Library.h"

namespace kit {

namespace {

// The names the libraries are installed under, as their run-time packages provide them.
constexpr const char* TtfLibrary = "libSDL2_ttf-2.0.so.0";
constexpr const char* FontconfigLibrary = "libfontconfig.so.1";

template <typename Call>
bool Find(const platform::Library* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(library->Find(name));
    return call != nullptr;
}

bool LoadCalls(FontCalls& c) {
    // Kept for the process: the calls are handed out for as long as it runs.
    static const std::unique_ptr<platform::Library> ttfLibrary = platform::Library::Open(TtfLibrary);
    static const std::unique_ptr<platform::Library> fcLibrary = platform::Library::Open(FontconfigLibrary);
    const platform::Library* ttf = ttfLibrary.get();
    const platform::Library* fc = fcLibrary.get();
    if (!ttf || !fc) return false;
    return Find(ttf, "TTF_Init", c.Init) && Find(ttf, "TTF_WasInit", c.WasInit) && Find(ttf, "TTF_Quit", c.Quit) &&
           Find(ttf, "TTF_OpenFontIndex", c.OpenFontIndex) && Find(ttf, "TTF_CloseFont", c.CloseFont) &&
           Find(ttf, "TTF_FontLineSkip", c.FontLineSkip) && Find(ttf, "TTF_GlyphMetrics32", c.GlyphMetrics32) &&
           Find(ttf, "TTF_RenderGlyph32_Blended", c.RenderGlyph32Blended) && Find(fc, "FcNameParse", c.NameParse) &&
           Find(fc, "FcConfigSubstitute", c.ConfigSubstitute) &&
           Find(fc, "FcDefaultSubstitute", c.DefaultSubstitute) && Find(fc, "FcFontMatch", c.FontMatch) &&
           Find(fc, "FcPatternGetString", c.PatternGetString) &&
           Find(fc, "FcPatternGetInteger", c.PatternGetInteger) &&
           Find(fc, "FcPatternGetLangSet", c.PatternGetLangSet) && Find(fc, "FcLangSetHasLang", c.LangSetHasLang) &&
           Find(fc, "FcPatternDestroy", c.PatternDestroy) && Find(fc, "FcFini", c.Fini);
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
