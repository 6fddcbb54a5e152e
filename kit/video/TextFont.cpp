/*
 * Opens the font once on a worker thread and passes it back through a future, which Font() waits
 * on the first time text is drawn. Each codepoint is rendered once in white and cached as an ARGB
 * Picture with its advance, and Draw walks UTF-8 text with a pen. Close waits for any pending
 * load, then drops the glyphs, the font and the libraries, after which loading may start again.
 */
#include "kit/video/TextFont.h"

#include "kit/base/KitSettings.h"
#include "kit/platform/WorkerThreads.h"
#include "kit/video/FontFile.h"
#include "kit/video/FontLibrary.h"

namespace kit {

namespace {

constexpr int FontPixels = 16;

// On the worker: the libraries, then the font; what went wrong is told when the font is taken.
TextFont::Loaded OpenJapaneseFont() {
    const FontCalls* calls = FontLibrary();
    if (!calls) return {nullptr, "no text: the font libraries (SDL_ttf, fontconfig) cannot be loaded"};
    if (calls->Init() != 0) return {nullptr, "no text: the font library does not start"};
    const FontFile file = FindJapaneseFont();
    TTF_Font* font = file.Path.empty() ? nullptr : calls->OpenFontIndex(file.Path.c_str(), FontPixels, file.Index);
    // A found path that still fails to open falls back to the generic message when the search gave
    // no problem.
    return {font, font ? nullptr : file.Problem ? file.Problem : "no text: the font file cannot be opened"};
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes become U+FFFD.
char32_t NextCodepoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: for あ, E3 81 82, the mask 0x0F leaves 3, then 0xC1, then
    // 0x3042.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The bad byte is not consumed, so it is decoded again as the start of the next sequence.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

void TextFont::StartLoading() {
    if (Started) return;
    Started = true;
    Loading = std::async(platform::LaterWork(), OpenJapaneseFont);
}

TTF_Font* TextFont::Font() {
    if (!Started) StartLoading();
    if (!Ready) {
        // Set first, so the result is taken, and any problem warned about, only once.
        Ready = true;
        TakeLoaded();
    }
    return Opened;
}

void TextFont::TakeLoaded() {
    if (!Loading.valid()) return;
    const Loaded loaded = Loading.get();
    Opened = loaded.Font;
    if (loaded.Problem) Warn(loaded.Problem);
}

const TextFont::Glyph& TextFont::GlyphFor(char32_t codepoint) {
    if (auto known = Glyphs.find(codepoint); known != Glyphs.end()) return known->second;
    Glyph glyph;
    int minX, maxX, minY, maxY;
    const FontCalls& ttf = *FontLibrary();  // there is a font, so its library is loaded
    // Failed metrics give zero advance, so the pen stays put.
    if (ttf.GlyphMetrics32(Opened, codepoint, &minX, &maxX, &minY, &maxY, &glyph.Advance) != 0) glyph.Advance = 0;
    SDL_Surface* rendered = ttf.RenderGlyph32Blended(Opened, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb) glyph.Pixels = std::make_unique<Picture>(argb);
    }
    // Blank or failed glyphs are cached too, so they are not rendered again; the map keeps element
    // references valid across inserts.
    return Glyphs.emplace(codepoint, std::move(glyph)).first->second;
}

bool TextFont::Draw(Painter& painter, int x, int y, Rgb colour, const std::string& text) {
    if (!Font()) return false;
    const int lineSkip = FontLibrary()->FontLineSkip(Opened);
    int penX = x;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            penX = x;
            y += lineSkip;
            continue;
        }
        const Glyph& glyph = GlyphFor(cp);
        if (glyph.Pixels)
            painter.DrawPictureAt(*glyph.Pixels, {0, 0, glyph.Pixels->Pixels->w, glyph.Pixels->Pixels->h}, penX, y,
                                  colour);
        penX += glyph.Advance;
    }
    return true;
}

void TextFont::Close() {
    if (!Started) return;
    Started = false;
    // Waits for a pending load so that its font can be closed; its problem is dropped.
    if (Loading.valid()) Opened = Loading.get().Font;  // closing without text tells no problem
    Ready = false;
    Glyphs.clear();
    const FontCalls* calls = FontLibrary();
    if (!calls) return;
    if (Opened) calls->CloseFont(Opened);
    Opened = nullptr;
    if (calls->WasInit()) calls->Quit();
    ForgetFontSearch();
}

}  // namespace kit
