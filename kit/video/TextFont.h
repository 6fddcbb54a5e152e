// The kit's one font: a Japanese gothic face found through fontconfig, 16 pixels. Glyphs are
// rendered once and kept, so a read-out drawn every frame makes no new picture or texture.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/video/Painter.h"

namespace kit {

// Lives from KitInit to KitEnd.
class TextFont {
public:
    TextFont() = default;
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;
    // A kit that is never ended (tests, a crashed-out loop) still gives its font back.
    ~TextFont() { Close(); }

    // Finds and opens the font on a worker thread, so start-up does not wait for fontconfig.
    // Drawing before this starts the loading and waits for it. The window's start changes the
    // environment for a moment, so this comes only after the window has opened.
    void StartLoading();
    void Close();
    // UTF-8 text, top-left corner at (x, y); false when there is no font.
    bool Draw(Painter& painter, int x, int y, Rgb colour, const std::string& text);

    // What the worker gives back: the font, or nullptr and why there is none.
    struct Loaded {
        TTF_Font* Font = nullptr;
        const char* Problem = nullptr;
    };

private:
    struct Glyph {
        std::unique_ptr<Picture> Pixels;  // nullptr for a blank glyph
        int Advance = 0;
    };

    TTF_Font* Font();
    void TakeLoaded();
    const Glyph& GlyphFor(char32_t codepoint);

    std::future<Loaded> Loading;
    TTF_Font* Opened = nullptr;
    bool Started = false;  // StartLoading was called and Close has not been yet
    bool Ready = false;    // the loader's result has been taken
    std::unordered_map<char32_t, Glyph> Glyphs;
};

}  // namespace kit
