/*
 * Draws the level band as blocky glyphs built only from filled rectangles. ShowVolume or
 * ShowWindow records a topic and the time, Symbols turns that topic into a string of one-character
 * keys, and Draw measures that string, picks a whole-pixel unit from the picture's height, then
 * fills a translucent panel and each glyph or the bar through a UnitPen. Opacity holds the band
 * full for StillMs and then fades it linearly over FadeMs, and every fill's alpha is scaled by it,
 * so the panel and the glyphs fade together.
 */
#include "kit/video/LevelBand.h"

#include <algorithm>

#include "kit/base/ScreenSize.h"
#include "kit/video/Rgb.h"

namespace kit {

namespace {

// Lengths in band units; a unit is one picture pixel, made whole output pixels at any scale.
constexpr int Dot = 2;  // units per glyph pixel, so a glyph reads at 1:1
constexpr int Padding = 6;
constexpr int Gap = 5;
constexpr int FromTop = 12;
// The tallest glyph has 7 rows, so a line is 14 units; shorter glyphs are centred in it.
constexpr int LineHeight = 7 * Dot;
constexpr int Segments = 10;
constexpr int SegmentWidth = 4;
constexpr int SegmentGap = 2;
// Ten segments of 4 units with the 9 gaps between them: 58 units, with no gap after the last.
constexpr int BarWidth = Segments * (SegmentWidth + SegmentGap) - SegmentGap;
// The black panel's alpha before the fade is applied to it.
constexpr int PanelAlpha = 170;

constexpr Rgb Ink{255, 255, 255};
constexpr Rgb Dim{110, 110, 110};
constexpr Rgb Unlit{60, 60, 60};

// 'S' speaker, 'M' muted speaker, 'F' full screen, 'W' window, 'x' times; 'B' is the volume bar,
// drawn rather than looked up.
struct Glyph {
    char Key;
    int Width, Height;
    // Only the first Height rows are read, each Width characters long, '#' for a lit pixel.
    const char* Rows[7];
};
constexpr Glyph Glyphs[] = {
    {'0', 3, 5, {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', 3, 5, {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', 3, 5, {"###", "..#", "###", "#..", "###"}},
    {'3', 3, 5, {"###", "..#", ".##", "..#", "###"}},
    {'4', 3, 5, {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', 3, 5, {"###", "#..", "###", "..#", "###"}},
    {'6', 3, 5, {"###", "#..", "###", "#.#", "###"}},
    {'7', 3, 5, {"###", "..#", "..#", ".#.", ".#."}},
    {'8', 3, 5, {"###", "#.#", "###", "#.#", "###"}},
    {'9', 3, 5, {"###", "#.#", "###", "..#", "###"}},
    {'.', 1, 5, {".", ".", ".", ".", "#"}},
    {'x', 3, 3, {"#.#", ".#.", "#.#"}},
    {'S', 8, 7, {"...#....", "..##..#.", "####...#", "####...#", "####...#", "..##..#.", "...#...."}},
    {'M', 8, 7, {"...#....", "..##....", "####.#.#", "####..#.", "####.#.#", "..##....", "...#...."}},
    {'F', 7, 7, {"###.###", "#.....#", "#.....#", ".......", "#.....#", "#.....#", "###.###"}},
    {'W', 7, 7, {"#######", "#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}},
};

// Linear search; nullptr for a key without a glyph, such as 'B', which Draw then handles itself.
const Glyph* GlyphOf(char key) {
    for (const Glyph& glyph : Glyphs)
        if (glyph.Key == key) return &glyph;
    return nullptr;
}

// In band units; a key with no glyph and not 'B' takes no room at all.
int WidthOf(char key) {
    if (key == 'B') return BarWidth;
    const Glyph* glyph = GlyphOf(key);
    return glyph ? glyph->Width * Dot : 0;
}

// The characters of a number stand closer together than the symbols of the band.
int GapBefore(const std::string& symbols, size_t i) {
    const auto numeral = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    // For "SB75": 'S' gets 0, 'B' and '7' get Gap, and '5' gets only Dot because it follows a
    // digit.
    if (i == 0) return 0;
    return numeral(symbols[i]) && numeral(symbols[i - 1]) ? Dot : Gap;
}

// "2" for a whole multiple, "1.7" otherwise.
std::string ScaleText(int pictureWidth) {
    // Tenths rounded to nearest: for a 640-wide screen and a 1088-wide picture, (10880 + 320) /
    // 640 = 17, and 1088 is no multiple of 640, so "1.7"; 1280 gives 20 and "2".
    const int tenths = (pictureWidth * 10 + ScreenWidth / 2) / ScreenWidth;
    std::string text = std::to_string(tenths / 10);
    if (pictureWidth % ScreenWidth != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

// Fills rectangles given in band units, from the band's top-left corner in the output.
class UnitPen {
public:
    // left and top are in output pixels, unit is output pixels per band unit, and opacity is the
    // fade factor 0..255.
    UnitPen(SDL_Renderer* renderer, int left, int top, int unit, int opacity)
        : Renderer(renderer), Left(left), Top(top), Unit(unit), Opacity(opacity) {}
    void Fill(int x, int y, int w, int h, Rgb colour, int alpha = 255) const {
        // The fade scales each fill's own alpha: the panel's 170 at opacity 128 becomes 170 * 128
        // / 255 = 85.
        SDL_SetRenderDrawColor(Renderer, colour.R, colour.G, colour.B, static_cast<Uint8>(alpha * Opacity / 255));
        const SDL_Rect rect{Left + x * Unit, Top + y * Unit, w * Unit, h * Unit};
        SDL_RenderFillRect(Renderer, &rect);
    }
    void DrawGlyph(const Glyph& glyph, int x, Rgb colour) const {
        // Centres the glyph in the line: the 3-row 'x' starts (14 - 6) / 2 = 4 units down, a 7-row
        // glyph at 0.
        const int y = (LineHeight - glyph.Height * Dot) / 2;
        for (int row = 0; row < glyph.Height; ++row)
            for (int column = 0; column < glyph.Width; ++column)
                if (glyph.Rows[row][column] == '#') Fill(x + column * Dot, Padding + y + row * Dot, Dot, Dot, colour);
    }
    // The first lit segments take the colour, the rest stay Unlit, so the bar keeps its full
    // length at any level.
    void DrawBar(int x, int lit, Rgb colour) const {
        for (int segment = 0; segment < Segments; ++segment)
            Fill(x + segment * (SegmentWidth + SegmentGap), Padding, SegmentWidth, LineHeight,
                 segment < lit ? colour : Unlit);
    }

private:
    SDL_Renderer* Renderer;
    int Left, Top, Unit, Opacity;
};

}  // namespace

void LevelBand::ShowVolume(int level, bool muted, uint64_t nowMs) {
    Shown = Topic::Volume;
    ShownAt = nowMs;
    // Clamped so the bar never has more than ten segments and the digits never exceed three.
    Level = std::clamp(level, 0, 100);
    Muted = muted;
}

// Only the topic and time are kept; the scale is read from the picture at each Draw.
void LevelBand::ShowWindow(bool fullScreen, uint64_t nowMs) {
    Shown = fullScreen ? Topic::FullScreen : Topic::Window;
    ShownAt = nowMs;
}

std::string LevelBand::Symbols(const SDL_Rect& picture) const {
    switch (Shown) {
        // Level 75 unmuted gives "SB75": speaker, bar, then the number.
        case Topic::Volume: return std::string(Muted ? "M" : "S") + "B" + std::to_string(Level);
        case Topic::FullScreen: return "Fx" + ScaleText(picture.w);
        case Topic::Window: return "Wx" + ScaleText(picture.w);
        case Topic::None: break;
    }
    return "";
}

int LevelBand::Opacity(uint64_t nowMs) const {
    if (Shown == Topic::None) return 0;
    // A clock reading earlier than ShownAt counts as no time passed, rather than wrapping the
    // unsigned subtraction.
    const uint64_t elapsed = nowMs > ShownAt ? nowMs - ShownAt : 0;
    if (elapsed < StillMs) return 255;
    if (elapsed >= StillMs + FadeMs) return 0;
    // Linear fade: 1300 ms after showing, 255 * (1500 - 1300) / 400 = 127.
    return static_cast<int>(255 * (StillMs + FadeMs - elapsed) / FadeMs);
}

void LevelBand::Draw(SDL_Renderer* renderer, const SDL_Rect& picture, uint64_t nowMs) const {
    const int opacity = Opacity(nowMs);
    if (opacity == 0) return;
    const std::string symbols = Symbols(picture);
    int width = 2 * Padding;
    // Total width in band units, padded on both sides, using the same gaps and widths as the
    // drawing loop below.
    for (size_t i = 0; i < symbols.size(); ++i) width += GapBefore(symbols, i) + WidthOf(symbols[i]);
    // Output pixels per unit, rounded to nearest and at least 1: a 720-high picture over 480
    // screen rows gives (720 + 240) / 480 = 2.
    const int unit = std::max(1, (picture.h + ScreenHeight / 2) / ScreenHeight);
    // Centred across the picture, FromTop units below its top edge.
    const UnitPen pen(renderer, picture.x + (picture.w - width * unit) / 2, picture.y + FromTop * unit, unit, opacity);
    // Needed so the panel's alpha and the fade mix with what lies below.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The panel spans Padding above and below the line.
    pen.Fill(0, 0, width, 2 * Padding + LineHeight, Rgb{0, 0, 0}, PanelAlpha);
    // Muted, the level stays readable but grey: it is what unmuting brings back.
    const Rgb levelInk = Shown == Topic::Volume && Muted ? Dim : Ink;
    int x = Padding;
    for (size_t i = 0; i < symbols.size(); ++i) {
        const char key = symbols[i];
        x += GapBefore(symbols, i);
        if (key == 'B') {
            // Rounds to the nearest segment: 75 lights 8, 4 lights none, and 100 lights all 10.
            pen.DrawBar(x, (Level + 5) / 10, levelInk);
        } else if (const Glyph* glyph = GlyphOf(key)) {
            // The speaker always stays white; digits and the window symbols take the level's ink.
            pen.DrawGlyph(*glyph, x, key == 'S' || key == 'M' ? Ink : levelInk);
        }
        x += WidthOf(key);
    }
}

}  // namespace kit
