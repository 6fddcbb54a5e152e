/*
 * Holds one surface and builds each texture lazily on first request, reusing it afterwards; the
 * destructor frees both textures and the surface. AllOpaque scans the pixels once and keeps the
 * answer in FullAlpha.
 */
#include "kit/video/Picture.h"

#include <cstdint>

namespace kit {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // Nearest sampling keeps every art pixel a sharp block when scaled.
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

Picture::~Picture() {
    if (Textured) SDL_DestroyTexture(Textured);
    if (Opaque) SDL_DestroyTexture(Opaque);
    SDL_FreeSurface(Pixels);
}

SDL_Texture* Picture::Texture(SDL_Renderer* renderer) {
    // Once made, the same texture is returned whatever renderer is passed later.
    if (!Textured) Textured = MakeTexture(renderer, Pixels);
    return Textured;
}

SDL_Texture* Picture::OpaqueTexture(SDL_Renderer* renderer) {
    if (Opaque) return Opaque;
    // Works on a copy, so Pixels keep their own alpha for the other texture and for blits.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(Pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    // On failure Opaque stays null, so a later call tries again.
    if (!copy) return nullptr;
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
        // In ARGB8888 the top byte is alpha.
        for (int x = 0; x < copy->w; ++x) row[x] |= 0xFF000000u;
    }
    Opaque = MakeTexture(renderer, copy);
    SDL_FreeSurface(copy);
    return Opaque;
}

bool Picture::AllOpaque() {
    if (FullAlpha) return *FullAlpha;
    bool full = true;
    for (int y = 0; y < Pixels->h && full; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(Pixels->pixels) + y * Pixels->pitch);
        // ANDing the row keeps the alpha byte at 0xFF only if every pixel has it; the outer loop
        // stops at the first row that fails.
        uint32_t alphas = 0xFF000000u;
        for (int x = 0; x < Pixels->w; ++x) alphas &= row[x];
        full = alphas == 0xFF000000u;
    }
    FullAlpha = full;
    return full;
}

}  // namespace kit
