#include "kit/video/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/platform/Files.h"

namespace kit {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB words are stored as B, G, R, A bytes");

SDL_Surface* DecodePng(const uint8_t* data, size_t size) {
    if (!data || size == 0) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
    if (uint64_t{image.width} * image.height > MaxPictureArea) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    // Without a gamma chunk, 16-bit samples are sRGB like 8-bit ones, not linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool WritePng(const char* path, const SDL_Surface* surface) {
    if (!path || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int w = surface->w;
    const int h = surface->h;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<size_t>(y) * surface->pitch);
        uint8_t* out = &rgb[static_cast<size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            out[3 * x] = static_cast<uint8_t>(row[x] >> 16);
            out[3 * x + 1] = static_cast<uint8_t>(row[x] >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(row[x]);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // Written through our own stream: libpng's file writer removes the path when a write fails,
    // which for a device such as /dev/full would remove the device itself.
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool regular = platform::Inspect(path).Kind == platform::EntryKind::Regular;
    const bool encoded = png_image_write_to_stdio(&image, file, 0, rgb.data(), w * 3, nullptr) != 0;
    png_image_free(&image);
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool ok = std::fclose(file) == 0 && encoded && flushed;
    if (!ok && regular) std::remove(path);
    return ok;
}

}  // namespace kit
