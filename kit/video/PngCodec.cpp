#include "kit/video/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/platform/Files.h"

namespace kit {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB words are stored as B, G, R, A bytes");

namespace {

// A decode in progress. libpng is fed the file as it would arrive from a stream: its progressive
// reader stops inflating once the picture's last row is in, where the sequential one would inflate
// any amount of compressed data following the picture (megabytes of it take seconds) only to say
// that there was too much.
struct PngDecode {
    SDL_Surface* Surface = nullptr;
    bool Ended = false;  // the whole file was read, up to its end chunk
};

[[noreturn]] void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// The header: refuse a picture above the bound before anything of its size is made, then ask for
// ARGB words as the simplified reader's BGRA would give them: palettes and grey widened, 16-bit
// samples scaled down as sRGB (without a gamma chunk they are sRGB like 8-bit ones, not linear
// light), an opaque alpha where the file has none.
void OnHeader(png_structp png, png_infop info) {
    auto* decode = static_cast<PngDecode*>(png_get_progressive_ptr(png));
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (uint64_t{width} * height > MaxPictureArea) png_error(png, "picture too large");
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decode->Surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
    if (!decode->Surface) png_error(png, "no memory for the picture");
}

void OnRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    auto* decode = static_cast<PngDecode*>(png_get_progressive_ptr(png));
    SDL_Surface* surface = decode->Surface;
    if (!row || !surface || number >= static_cast<png_uint_32>(surface->h)) return;
    // Combining keeps what earlier passes of an interlaced picture put in the row.
    png_progressive_combine_row(png, static_cast<png_bytep>(surface->pixels) + size_t{number} * surface->pitch, row);
}

void OnEnd(png_structp png, png_infop) { static_cast<PngDecode*>(png_get_progressive_ptr(png))->Ended = true; }

// Feeds the whole file; false on any error libpng finds.
bool Feed(png_structp png, png_infop info, const uint8_t* data, size_t size) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_process_data(png, info, const_cast<png_bytep>(data), size);
    return true;
}

}  // namespace

SDL_Surface* DecodePng(const uint8_t* data, size_t size) {
    if (!data || size == 0) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    PngDecode decode;
    png_set_progressive_read_fn(png, &decode, OnHeader, OnRow, OnEnd);
    const bool fed = Feed(png, info, data, size);
    png_destroy_read_struct(&png, &info, nullptr);
    if (fed && decode.Ended) return decode.Surface;
    SDL_FreeSurface(decode.Surface);
    return nullptr;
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
    std::FILE* file = platform::OpenStream(path, "wb");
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
