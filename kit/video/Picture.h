// A decoded picture: its ARGB pixels, and the textures made from them for the renderer in use.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <optional>

namespace kit {

class Picture {
public:
    // Takes ownership of an ARGB8888 surface.
    explicit Picture(SDL_Surface* pixels) : Pixels(pixels) {}
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    SDL_Surface* const Pixels;

    // The texture that honours the picture's alpha; made on first use.
    SDL_Texture* Texture(SDL_Renderer* renderer);
    // The same pixels with alpha forced to full, for drawing the whole rectangle opaque even
    // while blending with an opacity.
    SDL_Texture* OpaqueTexture(SDL_Renderer* renderer);

    // Whether every pixel's alpha is full: such a picture blends exactly as it copies, which
    // for a full-screen background is the larger part of a frame's drawing. Looked up once.
    bool AllOpaque();

private:
    SDL_Texture* Textured = nullptr;
    SDL_Texture* Opaque = nullptr;
    std::optional<bool> FullAlpha;
};

}  // namespace kit
