/*
 * Applies DrawState to every draw: Invisible skips work when rasterising is off, nothing is
 * attached, or blending is at zero opacity, and Alpha gives the alpha to use. Pictures take one of
 * two routes: with a memory surface attached and an unturned draw at scale 1 or 2, Blit writes
 * pixels directly through BlitArgb; otherwise the picture's texture goes through the renderer.
 * Both routes end in the same surface, so Blit flushes the renderer first. Attach resets State, so
 * each attachment starts from the default blend and brightness.
 */
#include "kit/video/Painter.h"

#include <cmath>
#include <numbers>

#include "kit/video/FastBlit.h"

namespace kit {

void Painter::Attach(SDL_Renderer* renderer, SDL_Surface* memory, bool rasterise) {
    Renderer = renderer;
    Memory = memory;
    Rasterise = rasterise;
    // Each attachment starts with blending off and default brightness.
    State = DrawState{};
}

void Painter::Detach() {
    Renderer = nullptr;
    Memory = nullptr;
}

SDL_BlendMode Painter::ShapeBlend() const {
    // With the shape's alpha at 255, blending gives the same pixels as copying, so it is used only
    // below full opacity.
    return State.Blend && State.Opacity < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
}

void Painter::Clear() {
    if (!Rasterise || !Renderer) return;
    // No blending, so the black replaces every pixel outright.
    SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
}

void Painter::DrawPicture(Picture& picture, const SDL_Rect& cell, int x, int y, double scale, double angle,
                          bool transparent, bool mirrored, Rgb tint) {
    // Rejects zero, negative, NaN and infinite scales (NaN fails scale > 0) and any infinite
    // angle.
    if (Invisible() || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
    const int width = static_cast<int>(std::lround(cell.w * scale));
    // A 32x32 cell at scale 1.5 becomes 48x48; at 0.01 it rounds to 0 and nothing is drawn.
    const int height = static_cast<int>(std::lround(cell.h * scale));
    if (width <= 0 || height <= 0) return;
    // The centre is fixed: width 48 at x 100 starts at 76.
    const int left = x - width / 2;
    const int top = y - height / 2;
    // Only exact 1x and 2x without turning go to the integer blit; scale shift 1 means doubled.
    if (Memory && angle == 0 && (scale == 1.0 || scale == 2.0)) {
        Blit(picture, cell, left, top, scale == 2.0 ? 1 : 0, transparent, mirrored, tint);
        return;
    }
    // Untransparent draws use the texture with forced full alpha, so the whole cell rectangle
    // shows.
    SDL_Texture* texture = transparent ? picture.Texture(Renderer) : picture.OpaqueTexture(Renderer);
    if (!texture) return;
    const Rgb mod = Modulate(tint, State.Bright);
    // An opaque picture blends only when the opacity calls for it.
    SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : ShapeBlend());
    SDL_SetTextureColorMod(texture, mod.R, mod.G, mod.B);
    SDL_SetTextureAlphaMod(texture, Alpha());
    const SDL_FRect target{static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                           static_cast<float>(height)};
    const SDL_FPoint centre{width / 2.0f, height / 2.0f};
    // SDL turns by degrees, about the centre of the target rectangle.
    SDL_RenderCopyExF(Renderer, texture, &cell, &target, angle * 180.0 / std::numbers::pi, &centre,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::DrawPictureAt(Picture& picture, const SDL_Rect& cell, int left, int top, Rgb tint) {
    if (Invisible()) return;
    // Always unscaled here, so any memory surface takes the blit.
    if (Memory) {
        Blit(picture, cell, left, top, 0, true, false, tint);
        return;
    }
    SDL_Texture* texture = picture.Texture(Renderer);
    if (!texture) return;
    const Rgb mod = Modulate(tint, State.Bright);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, mod.R, mod.G, mod.B);
    SDL_SetTextureAlphaMod(texture, Alpha());
    const SDL_Rect target{left, top, cell.w, cell.h};
    SDL_RenderCopy(Renderer, texture, &cell, &target);
}

void Painter::Blit(Picture& picture, const SDL_Rect& cell, int left, int top, int scaleShift, bool transparent,
                   bool mirrored, Rgb tint) {
    // Commands still queued in the renderer must land before the direct write, or they would later
    // be drawn over it.
    Flush();
    BlitPlan plan;
    plan.Left = left;
    plan.Top = top;
    plan.ScaleShift = scaleShift;
    plan.Mirrored = mirrored;
    // A picture whose every alpha is full skips per-pixel mixing; AllOpaque scans it only once.
    plan.UseAlpha = transparent && !picture.AllOpaque();
    plan.Opacity = Alpha();
    plan.Tint = Modulate(tint, State.Bright);
    BlitArgb(picture.Pixels, cell, Memory, plan);
}

void Painter::FillRects(const SDL_Rect* rects, int count, Rgb colour) {
    if (Invisible() || count <= 0) return;
    const Rgb c = Modulate(colour, State.Bright);
    SDL_SetRenderDrawBlendMode(Renderer, ShapeBlend());
    SDL_SetRenderDrawColor(Renderer, c.R, c.G, c.B, Alpha());
    SDL_RenderFillRects(Renderer, rects, count);
}

void Painter::Line(int x1, int y1, int x2, int y2, Rgb colour, int thickness) {
    if (Invisible()) return;
    const Rgb c = Modulate(colour, State.Bright);
    if (thickness <= 1) {
        SDL_SetRenderDrawBlendMode(Renderer, ShapeBlend());
        SDL_SetRenderDrawColor(Renderer, c.R, c.G, c.B, Alpha());
        SDL_RenderDrawLine(Renderer, x1, y1, x2, y2);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // A zero-length thick line becomes a square centred on the point: thickness 4 at (10, 10)
    // fills 8, 8, 4, 4.
    if (length == 0) {
        const SDL_Rect dot{x1 - thickness / 2, y1 - thickness / 2, thickness, thickness};
        FillRects(&dot, 1, colour);
        return;
    }
    // A thick line is the rectangle around the segment, as two triangles that share no pixels,
    // so a translucent line is mixed in once everywhere.
    const double nx = -dy / length * thickness / 2.0;
    // The normal scaled to half the thickness: a horizontal line with thickness 4 gives nx 0, ny
    // 2.
    const double ny = dx / length * thickness / 2.0;
    const SDL_Color vertexColour{c.R, c.G, c.B, Alpha()};
    auto at = [&](double x, double y) {
        // The 0.5 puts each vertex on the pixel's centre, matching the integer coordinates of the
        // thin line.
        return SDL_Vertex{{static_cast<float>(x + 0.5), static_cast<float>(y + 0.5)}, vertexColour, {0, 0}};
    };
    const SDL_Vertex corners[4] = {at(x1 + nx, y1 + ny), at(x2 + nx, y2 + ny), at(x2 - nx, y2 - ny),
                                   at(x1 - nx, y1 - ny)};
    // Two triangles, 0-1-2 and 0-2-3, covering the quadrilateral once.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(Renderer, ShapeBlend());
    SDL_RenderGeometry(Renderer, nullptr, corners, 4, indices, 6);
}

void Painter::Flush() {
    if (Renderer) SDL_RenderFlush(Renderer);
}

}  // namespace kit
