// Everything the kit draws goes through here: the draw state of the kit table (blend mode and
// opacity, draw brightness) applied to SDL's renderer, with a fast path of integer blits where
// the renderer draws into a memory surface.
#pragma once

#include <SDL2/SDL_render.h>

#include "kit/video/Picture.h"
#include "kit/video/Rgb.h"

namespace kit {

// Lives from KitInit to KitEnd; set back to its defaults at every KitInit.
struct DrawState {
    bool Blend = false;
    uint8_t Opacity = 255;  // used only while Blend is on
    Rgb Bright;
};

class Painter {
public:
    // memory: the surface the renderer draws into, or nullptr when it draws elsewhere (a window).
    // rasterise false: every call is accepted and nothing is drawn.
    void Attach(SDL_Renderer* renderer, SDL_Surface* memory, bool rasterise);
    void Detach();
    bool Attached() const { return Renderer != nullptr; }

    DrawState State;

    void Clear();
    // The picture's cell with its centre at (x, y), scaled, turned clockwise by angle radians.
    void DrawPicture(Picture& picture, const SDL_Rect& cell, int x, int y, double scale, double angle,
                     bool transparent, bool mirrored, Rgb tint = {});
    // The cell unscaled and unturned with its top-left corner at (left, top), alpha honoured.
    void DrawPictureAt(Picture& picture, const SDL_Rect& cell, int left, int top, Rgb tint);
    void FillRects(const SDL_Rect* rects, int count, Rgb colour);
    void Line(int x1, int y1, int x2, int y2, Rgb colour, int thickness);
    // Makes every queued renderer command land in the memory surface.
    void Flush();

private:
    void Blit(Picture& picture, const SDL_Rect& cell, int left, int top, int scaleShift, bool transparent,
              bool mirrored, Rgb tint);
    bool Invisible() const { return !Rasterise || !Renderer || (State.Blend && State.Opacity == 0); }
    uint8_t Alpha() const { return State.Blend ? State.Opacity : 255; }
    SDL_BlendMode ShapeBlend() const;

    SDL_Renderer* Renderer = nullptr;
    SDL_Surface* Memory = nullptr;
    bool Rasterise = true;
};

}  // namespace kit
