// Japanese text in the data set's pictures, from the font named in assets/font.txt.
//
// Glyphs are rendered without smoothing at a small pixel size and then enlarged by whole factors,
// so text matches the pixel art around it.
#pragma once

#include "Canvas.h"

#include <string>

struct TextStyle {
    int PixelSize = 16;     // size the font is rendered at
    int Scale = 1;          // whole-number enlargement after rendering
    Rgba Colour = MakeRgba(255, 255, 255);
    Rgba Outline = MakeRgba(0, 0, 0, 0);  // alpha 0: no outline
    Rgba Shadow = MakeRgba(0, 0, 0, 0);   // alpha 0: no drop shadow
    // At 11 pixels the font's 1 and 0 are a bare bar and a box, read as I and D; this draws them
    // with a flag and a base, and round. Only for that size (make-data refuses any other).
    bool ClearDigits = false;
};

class TextPainter {
public:
    // Finds the font family through fontconfig; throws MakeError when it is not installed.
    explicit TextPainter(const std::string& family);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    const std::string& FontFile() const { return File; }

    // The text as its own canvas (outline and shadow included); pictures place it through a
    // Composition (Layout.h), which checks where it lands.
    Canvas Render(const std::string& utf8, const TextStyle& style) const;

private:
    Canvas RenderPlain(const std::string& utf8, const TextStyle& style, Rgba colour) const;

    std::string File;
};
