// PNG in and out for the kit's pictures and screenshots. Pixels are 32-bit ARGB words
// (SDL_PIXELFORMAT_ARGB8888), the layout of every picture and screen the kit keeps.
#pragma once

#include <SDL2/SDL_surface.h>

#include <cstddef>
#include <cstdint>

namespace kit {

// The most pixels a picture may have: 64 MiB as ARGB, far beyond any picture of the game. A larger
// one is refused from its header, before anything of its size is allocated.
inline constexpr uint64_t MaxPictureArea = uint64_t{4096} * 4096;

// Decodes a PNG held in memory into a new ARGB8888 surface; nullptr for anything that is not a
// whole, valid PNG (truncated or malformed data never gets past libpng's own checks) and for a
// picture above MaxPictureArea. Compressed data after the picture's last row is not inflated, so
// it costs no more than skipping its bytes.
SDL_Surface* DecodePng(const uint8_t* data, size_t size);

// Writes an ARGB8888 surface as an opaque RGB PNG; false when the file cannot be written.
bool WritePng(const char* path, const SDL_Surface* surface);

}  // namespace kit
