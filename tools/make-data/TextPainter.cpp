#include "TextPainter.h"

#include "MakeError.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

namespace {

// Asks fontconfig for the family and insists that the match really is that family: fontconfig
// otherwise falls back to any font, and the data set must not ship text from a font whose
// licence nobody checked.
std::string FindFontFile(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw MakeError("font " + family, "fontconfig cannot be initialised");
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file, found;
    if (match) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
            if (family == reinterpret_cast<char*>(value)) found = family;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty() || found.empty())
        throw MakeError("font " + family, "missing font (install the package that provides it)");
    return file;
}

struct FontCache {
    std::map<int, TTF_Font*> BySize;
    ~FontCache() {
        for (auto& [size, font] : BySize) TTF_CloseFont(font);
    }
};

TTF_Font* FontAt(const std::string& file, int size) {
    static FontCache cache;
    auto it = cache.BySize.find(size);
    if (it != cache.BySize.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) throw MakeError(file, std::string("cannot be opened: ") + TTF_GetError());
    cache.BySize[size] = font;
    return font;
}

}  // namespace

TextPainter::TextPainter(const std::string& family) {
    File = FindFontFile(family);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw MakeError(File, std::string("TTF_Init: ") + TTF_GetError());
}

TextPainter::~TextPainter() = default;

Canvas TextPainter::RenderPlain(const std::string& utf8, int pixelSize, Rgba colour) const {
    TTF_Font* font = FontAt(File, pixelSize);
    SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> glyphs(TTF_RenderUTF8_Solid(font, utf8.c_str(), white),
                                                                SDL_FreeSurface);
    if (!glyphs) throw MakeError(File, "cannot render \"" + utf8 + "\": " + TTF_GetError());
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw MakeError(File, "cannot convert rendered text");
    Canvas out(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Solid rendering uses a palette whose background index may come out opaque; the
            // glyph is where the white ink is.
            if (row[4 * x] > 127) out.Set(x, y, colour);
        }
    }
    SDL_UnlockSurface(rgba.get());
    return out;
}

Canvas TextPainter::Render(const std::string& utf8, const TextStyle& style) const {
    Canvas ink = RenderPlain(utf8, style.PixelSize, style.Colour);
    bool outline = style.Outline.A > 0, shadow = style.Shadow.A > 0;
    int pad = (outline ? 1 : 0) + (shadow ? 1 : 0);
    Canvas small(ink.Width() + 2 * pad, ink.Height() + 2 * pad);
    if (shadow) {
        Canvas dark = RenderPlain(utf8, style.PixelSize, style.Shadow);
        small.Draw(dark, pad + 1, pad + 1);
    }
    if (outline) {
        Canvas rim = RenderPlain(utf8, style.PixelSize, style.Outline);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) small.Draw(rim, pad + dx, pad + dy);
    }
    small.Draw(ink, pad, pad);
    if (style.Scale == 1) return small;
    Canvas big(small.Width() * style.Scale, small.Height() * style.Scale);
    big.Draw(small, 0, 0, style.Scale);
    return big;
}
