// The small band the window shows for a moment after a system key (F8, F9, F10, F11, Alt+Enter)
// or a change of the window's size: the volume as a speaker, a bar and a number, or the window's
// state as a symbol and its scale. Symbols and digits only, so it reads the same in every language.
// It is drawn over the picture in the window, never into the picture the game drew, so a grab of
// the screen and the headless pictures never hold it.
#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <string>

namespace kit {

class LevelBand {
public:
    // Times in milliseconds: the band stands still, then fades out.
    static constexpr uint64_t StillMs = 1100;
    static constexpr uint64_t FadeMs = 400;

    void ShowVolume(int level, bool muted, uint64_t nowMs);
    // The scale is taken from where the picture is when the band is drawn, since a window manager
    // resizes the window only some frames after it is asked to.
    void ShowWindow(bool fullScreen, uint64_t nowMs);
    // Over the picture's place in the output, scaled with it in whole steps so its pixels stay
    // square; nothing once the band has faded.
    void Draw(SDL_Renderer* renderer, const SDL_Rect& picture, uint64_t nowMs) const;

private:
    enum class Topic { None, Volume, FullScreen, Window };
    // The band's symbols left to right, one character each (see the glyph table).
    std::string Symbols(const SDL_Rect& picture) const;
    // 0..255: how visible the band is at this time.
    int Opacity(uint64_t nowMs) const;

    Topic Shown = Topic::None;
    uint64_t ShownAt = 0;
    int Level = 0;
    bool Muted = false;
};

}  // namespace kit
