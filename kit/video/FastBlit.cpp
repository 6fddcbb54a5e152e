#include "kit/video/FastBlit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The row loops below are the hottest code of a headless run; GCC's default -O2 cost model leaves
// them scalar, the dynamic one vectorises them. Clang vectorises them as they are and knows no
// such pragma.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("vect-cost-model=dynamic")
#endif

namespace kit {

namespace {

constexpr uint32_t RedBlue = 0x00FF00FFu;
constexpr uint32_t Green = 0x0000FF00u;

// Maps 0..255 onto 0..256 so that opaque stays exact under the shift by 8.
inline uint32_t Weight(uint32_t alpha) { return alpha + (alpha >> 7); }

inline uint32_t Mix(uint32_t src, uint32_t dst, uint32_t alpha) {
    const uint32_t a = Weight(alpha);
    const uint32_t na = 256 - a;
    const uint32_t rb = (((src & RedBlue) * a + (dst & RedBlue) * na) >> 8) & RedBlue;
    const uint32_t g = (((src & Green) * a + (dst & Green) * na) >> 8) & Green;
    return 0xFF000000u | rb | g;
}

inline uint32_t Tinted(uint32_t pixel, Rgb tint) {
    const uint32_t r = ((pixel >> 16) & 0xFF) * Weight(tint.R) >> 8;
    const uint32_t g = ((pixel >> 8) & 0xFF) * Weight(tint.G) >> 8;
    const uint32_t b = (pixel & 0xFF) * Weight(tint.B) >> 8;
    return (pixel & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

struct Row {
    const uint32_t* Source;  // the cell's source row
    int FirstU;              // dst column offset from the cell's left edge
    int SourceW;
};

// One row of the blit. Everything that varies per picture is a template parameter, so the
// common case (scale 1, unmirrored) is a straight walk the compiler can vectorise; mixing has
// no branches because Mix is exact at alpha 0 and 255.
template <bool Tint, bool Alpha, int Shift, bool Mirror>
void BlendRow(const Row& row, uint32_t* __restrict out, int count, const BlitPlan& plan) {
    const uint32_t opacityWeight = Weight(plan.Opacity);
    const Rgb tint = plan.Tint;
    for (int i = 0; i < count; ++i) {
        const int u = (row.FirstU + i) >> Shift;
        uint32_t pixel = row.Source[Mirror ? row.SourceW - 1 - u : u];
        if constexpr (Tint) pixel = Tinted(pixel, tint);
        const uint32_t alpha = ((Alpha ? (pixel >> 24) : 255u) * opacityWeight) >> 8;
        out[i] = Mix(pixel, out[i], alpha);
    }
}

using RowFunction = void (*)(const Row&, uint32_t*, int, const BlitPlan&);

template <bool Tint, bool Alpha>
RowFunction Pick(int shift, bool mirror) {
    if (shift == 0) return mirror ? &BlendRow<Tint, Alpha, 0, true> : &BlendRow<Tint, Alpha, 0, false>;
    return mirror ? &BlendRow<Tint, Alpha, 1, true> : &BlendRow<Tint, Alpha, 1, false>;
}

RowFunction Pick(bool tint, bool alpha, int shift, bool mirror) {
    if (tint) return alpha ? Pick<true, true>(shift, mirror) : Pick<true, false>(shift, mirror);
    return alpha ? Pick<false, true>(shift, mirror) : Pick<false, false>(shift, mirror);
}

// Straight copy for the opaque, untinted, unmirrored case (backgrounds at scale 1).
void CopyRow(const Row& row, uint32_t* out, int count) {
    const uint32_t* src = row.Source + row.FirstU;
    for (int i = 0; i < count; ++i) out[i] = src[i] | 0xFF000000u;
}

}  // namespace

void BlitArgb(const SDL_Surface* source, const SDL_Rect& cell, SDL_Surface* target, const BlitPlan& plan) {
    if (plan.Opacity == 0 || cell.w <= 0 || cell.h <= 0) return;
    const int width = cell.w << plan.ScaleShift;
    const int height = cell.h << plan.ScaleShift;
    const int x0 = std::max(plan.Left, 0);
    const int y0 = std::max(plan.Top, 0);
    const int x1 = std::min(plan.Left + width, target->w);
    const int y1 = std::min(plan.Top + height, target->h);
    if (x0 >= x1 || y0 >= y1) return;

    const bool tint = plan.Tint.R != 255 || plan.Tint.G != 255 || plan.Tint.B != 255;
    const bool plainCopy = !tint && !plan.UseAlpha && plan.Opacity == 255 && !plan.Mirrored && plan.ScaleShift == 0;
    const RowFunction blend = Pick(tint, plan.UseAlpha, plan.ScaleShift, plan.Mirrored);
    for (int y = y0; y < y1; ++y) {
        const int sy = cell.y + ((y - plan.Top) >> plan.ScaleShift);
        const auto* sourceRow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                                  static_cast<size_t>(sy) * source->pitch) + cell.x;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<size_t>(y) * target->pitch) + x0;
        const Row row{sourceRow, x0 - plan.Left, cell.w};
        if (plainCopy)
            CopyRow(row, out, x1 - x0);
        else
            blend(row, out, x1 - x0, plan);
    }
}

}  // namespace kit
