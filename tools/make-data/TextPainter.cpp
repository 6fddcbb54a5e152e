/*
 * Renders UTF-8 text into Canvas images with SDL_ttf, using the font file that fontconfig finds
 * for a named family. The constructor finds the file and initialises SDL_ttf. RenderPlain draws
 * unsmoothed glyphs in one colour and, when asked, redraws each 1 and 0 from built-in bitmaps.
 * Render stacks shadow, outline and ink copies of that plain rendering and then enlarges the
 * result. Opened fonts are kept per pixel size in a static cache for the rest of the run.
 */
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
    // Parsing, substitution and matching follow the usual fontconfig lookup; the match may still
    // be a different family, which the loop below checks.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file, found;
    if (match) {
        FcChar8* value = nullptr;
        // Both strings point into match, so they are copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
        // A font may list several family names; an exact match with any of them is accepted.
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
    // Keyed by size alone, so the file passed in is opened only the first time a size is asked
    // for. The fonts are closed when the program ends.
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

// The 1 and the 0 at 11 pixels, four columns by seven rows, as the font's digits stand: from the
// second column of the cell, the top row eight pixels above the baseline.
constexpr int DigitRows = 7;
// Each row has four characters; the drawing loop stops at each string's terminator.
constexpr const char* One[DigitRows] = {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"};
constexpr const char* Zero[DigitRows] = {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."};

// Redraws every 1 and 0 of the rendered text in its own cell, which the font's advance gives.
void RedrawDigits(Canvas& out, TTF_Font* font, const std::string& utf8, Rgba colour, const std::string& file) {
    int minX, maxX, minY, maxY, advance;
    // The 0 glyph must be exactly seven pixels tall, which is how the 11-pixel size is recognised.
    // Any other size, or a missing glyph, is refused.
    if (TTF_GlyphMetrics(font, '0', &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY - minY != DigitRows)
        throw MakeError(file, "clear digits are drawn for the 11-pixel font only");
    // The glyph's top row lies ascent − maxY pixels below the top of the rendered surface.
    const int top = TTF_FontAscent(font) - maxY;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '0' && utf8[i] != '1') continue;
        int x = 0, h = 0;
        // The cell starts where the text before the digit ends. Since 0 and 1 are single bytes in
        // UTF-8, the prefix never splits a character.
        TTF_SizeUTF8(font, utf8.substr(0, i).c_str(), &x, &h);
        for (int y = 0; y < out.Height(); ++y)
            for (int dx = 0; dx < advance; ++dx) out.Set(x + dx, y, MakeRgba(0, 0, 0, 0));
        const char* const* shape = utf8[i] == '1' ? One : Zero;
        for (int row = 0; row < DigitRows; ++row)
            for (int col = 0; shape[row][col]; ++col)
                if (shape[row][col] == '#') out.Set(x + 1 + col, top + row, colour);
    }
}

}  // namespace

TextPainter::TextPainter(const std::string& family) {
    File = FindFontFile(family);
    // SDL_ttf is initialised only when it is not already running, so a second painter does not
    // initialise it again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw MakeError(File, std::string("TTF_Init: ") + TTF_GetError());
}

// The font cache is static, so destroying a painter closes no fonts.
TextPainter::~TextPainter() = default;

Canvas TextPainter::RenderPlain(const std::string& utf8, const TextStyle& style, Rgba colour) const {
    TTF_Font* font = FontAt(File, style.PixelSize);
    SDL_Color white{255, 255, 255, 255};
    // The text is always rendered in white and the wanted colour is set per pixel below, so the
    // same ink test works for any colour.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> glyphs(TTF_RenderUTF8_Solid(font, utf8.c_str(), white),
                                                                SDL_FreeSurface);
    if (!glyphs) throw MakeError(File, "cannot render \"" + utf8 + "\": " + TTF_GetError());
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw MakeError(File, "cannot convert rendered text");
    Canvas out(rgba->w, rgba->h);
    // The surface is locked so its pixel memory can be read directly.
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than 4 × width; the ink test reads each
        // pixel's first, red byte.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Solid rendering uses a palette whose background index may come out opaque; the
            // glyph is where the white ink is.
            if (row[4 * x] > 127) out.Set(x, y, colour);
        }
    }
    SDL_UnlockSurface(rgba.get());
    // This runs after the plain pixels are set, so the redrawn cells replace what the font drew.
    if (style.ClearDigits) RedrawDigits(out, font, utf8, colour, File);
    return out;
}

Canvas TextPainter::Render(const std::string& utf8, const TextStyle& style) const {
    Canvas ink = RenderPlain(utf8, style, style.Colour);
    bool outline = style.Outline.A > 0, shadow = style.Shadow.A > 0;
    // Each effect needs one pixel of margin; with both, the canvas grows by 4 pixels in each
    // direction.
    int pad = (outline ? 1 : 0) + (shadow ? 1 : 0);
    Canvas small(ink.Width() + 2 * pad, ink.Height() + 2 * pad);
    if (shadow) {
        Canvas dark = RenderPlain(utf8, style, style.Shadow);
        // The shadow lies one pixel down and to the right of the ink.
        small.Draw(dark, pad + 1, pad + 1);
    }
    if (outline) {
        Canvas rim = RenderPlain(utf8, style, style.Outline);
        // The rim is stamped at all eight neighbouring offsets, giving a one-pixel outline around
        // every glyph.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) small.Draw(rim, pad + dx, pad + dy);
    }
    // The ink is drawn last so it covers the rim and the shadow.
    small.Draw(ink, pad, pad);
    if (style.Scale == 1) return small;
    Canvas big(small.Width() * style.Scale, small.Height() * style.Scale);
    // big is exactly Scale times the size of small in each direction, so text grows by whole
    // factors only.
    big.Draw(small, 0, 0, style.Scale);
    return big;
}
