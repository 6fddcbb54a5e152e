/*
 * Keeps an RGBA picture as a row-major vector of W*H pixels and draws into it mostly by testing
 * the centre of each pixel in a shape's bounding box and laying the colour over it source-over.
 * Get, Set and Blend ignore coordinates outside the picture, so shapes may run off any edge. Draw
 * composites one canvas onto another with whole-number nearest-neighbour scaling, and WritePng
 * hands the pixel vector to libpng row by row.
 */
#include "Canvas.h"

#include "MakeError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <png.h>

// Example: mixing 0 and 255 at t = 0.5 gives lround(127.5) = 128; a t outside 0..1 is clamped to
// the nearer colour.
Rgba MixRgba(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
    return Rgba{mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B), mix(a.A, b.A)};
}

Canvas::Canvas(int width, int height, Rgba fill) : W(width), H(height), Data(size_t(width) * height, fill) {}

Rgba Canvas::Get(int x, int y) const {
    // Reads outside the picture return transparent black, so Draw and Mirrored can sample past an
    // edge without a check.
    return Inside(x, y) ? Data[size_t(y) * W + x] : MakeRgba(0, 0, 0, 0);
}

void Canvas::Set(int x, int y, Rgba c) {
    if (Inside(x, y)) Data[size_t(y) * W + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c) {
    // Zero alpha leaves the pixel as it is and full alpha replaces it; only translucent colours
    // need the arithmetic below, and there sa > 0 keeps oa above zero.
    if (!Inside(x, y) || c.A == 0) return;
    Rgba& d = Data[size_t(y) * W + x];
    if (c.A == 255) {
        d = c;
        return;
    }
    // Example: alpha 128 over an opaque pixel gives oa = 1 and each channel about s * 0.5 + t *
    // 0.5; over a fully transparent pixel, da = 0, so the colour and alpha of c are kept as they
    // are.
    double sa = c.A / 255.0, da = d.A / 255.0;
    double oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t) { return uint8_t(std::lround((s * sa + t * da * (1 - sa)) / oa)); };
    d = Rgba{ch(c.R, d.R), ch(c.G, d.G), ch(c.B, d.B), uint8_t(std::lround(oa * 255))};
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    // A width or height of zero or less draws nothing; each pixel is blended, so a translucent
    // colour tints what lies below.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Canvas::FrameRect(int x, int y, int w, int h, Rgba c) {
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    // The side strips start one row down and stop one row short, so no corner is blended twice and
    // a translucent frame keeps an even shade.
    FillRect(x, y + 1, 1, h - 2, c);
    FillRect(x + w - 1, y + 1, 1, h - 2, c);
}

void Canvas::FillCircle(double cx, double cy, double r, Rgba c) { FillEllipse(cx, cy, r, r, c); }

void Canvas::Ring(double cx, double cy, double r, double thickness, Rgba c) {
    int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
    int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Pixels whose centre lies between r - thickness and r are drawn; the box is widened
            // by one pixel so no edge pixel is missed.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= r && d >= r - thickness) Blend(x, y, c);
        }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Example: for a circle at 16 of radius 10, pixel 25 has its centre at 25.5, so dx =
            // 0.95 and it is drawn; pixel 26 gives 1.05 and is left out.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Blend(x, y, c);
        }
}

void Canvas::Line(double x0, double y0, double x1, double y1, double thickness, Rgba c) {
    double len = std::hypot(x1 - x0, y1 - y0);
    // Two stamps per unit of length put the centres at most half a pixel apart.
    int steps = std::max(1, int(len * 2));
    double r = thickness / 2;
    // Stamping squares along the line keeps the pixel look and never leaves gaps.
    std::vector<char> done(Data.size(), 0);
    for (int s = 0; s <= steps; ++s) {
        double t = double(s) / steps;
        double px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
        // The 0.001 keeps the stamp exactly thickness wide: thickness 2 at 5.0 covers pixels 4 and
        // 5, not 6.
        for (int y = int(std::floor(py - r)); y <= int(std::floor(py + r - 0.001)); ++y)
            for (int x = int(std::floor(px - r)); x <= int(std::floor(px + r - 0.001)); ++x) {
                if (!Inside(x, y) || done[size_t(y) * W + x]) continue;
                done[size_t(y) * W + x] = 1;
                Blend(x, y, c);
            }
    }
}

void Canvas::VerticalGradient(int y0, int y1, Rgba top, Rgba bottom) {
    for (int y = y0; y < y1; ++y) {
        // Dividing by one less than the row count gives the last row exactly the bottom colour:
        // rows 0..4 get t = 0, 0.25, ... 1; a single row gets top. Set replaces the rows, alpha
        // included.
        Rgba c = MixRgba(top, bottom, double(y - y0) / std::max(1, y1 - y0 - 1));
        for (int x = 0; x < W; ++x) Set(x, y, c);
    }
}

void Canvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
    int minX = int(std::floor(std::min({x0, x1, x2}))), maxX = int(std::ceil(std::max({x0, x1, x2})));
    int minY = int(std::floor(std::min({y0, y1, y2}))), maxY = int(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double e0 = edge(x0, y0, x1, y1, px, py), e1 = edge(x1, y1, x2, y2, px, py),
                   e2 = edge(x2, y2, x0, y0, px, py);
            // The same sign on all three edges means the pixel centre lies inside, whichever way
            // round the corners are given; centres on an edge count.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Blend(x, y, c);
        }
}

void Canvas::Draw(const Canvas& src, int x, int y, int scale) {
    for (int j = 0; j < src.H * scale; ++j)
        for (int i = 0; i < src.W * scale; ++i) Blend(x + i, y + j, src.Get(i / scale, j / scale));
}

Canvas Canvas::Mirrored() const {
    Canvas out(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) out.Set(W - 1 - x, y, Get(x, y));
    return out;
}

void WritePng(const Canvas& canvas, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw MakeError(path, "cannot be created");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here on an encoding error, so this branch frees its structures and closes
    // the file before throwing.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        throw MakeError(path, "PNG encoding failed");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, canvas.Width(), canvas.Height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&canvas.Pixels()[size_t(y) * canvas.Width()]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes are written at fclose, so its result is checked too.
    if (std::fclose(f) != 0) throw MakeError(path, "write failed");
}
