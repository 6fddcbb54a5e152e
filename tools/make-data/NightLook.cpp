/*
 * Paints the shared night pieces onto a Canvas: a sky ramp, seeded stars and hills, a shooting
 * star, a crescent moon, a five-pointed star and a framed panel. Stars and Hills each build a
 * Random from their seed, so the same seed always gives the same picture. The functions keep no
 * state, but each paints over what is already there, and Moon reads the existing pixels, so a
 * picture is drawn back to front.
 */
#include "NightLook.h"

#include <cmath>
#include <numbers>

namespace Night {

namespace {
using std::numbers::pi;
}

// Xorshift with shifts 13, 17 and 5: each call updates State in place and returns it, so every
// value depends on all the draws before it.
uint32_t Random::Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
}

void Sky(Canvas& c, Rgba top, Rgba middle, Rgba bottom) {
    // The upper ramp takes 11/20 of the height: with 480 rows the split falls at row 264.
    int h = c.Height(), half = h * 11 / 20;
    c.VerticalGradient(0, half, top, middle);
    c.VerticalGradient(half, h, middle, bottom);
    // Dithered bands would look like banding on a smooth ramp; a checker of neighbouring shades
    // keeps the pixel-art feel.
    for (int y = 0; y < h; ++y)
        for (int x = (y & 1); x < c.Width(); x += 2) {
            // Only every other pixel of rows 0 and 1 in each group of four is nudged 6% toward
            // top, which leaves a checker on alternate pairs of rows.
            Rgba p = c.Get(x, y);
            if (y % 4 < 2) c.Set(x, y, MixRgba(p, top, 0.06));
        }
}

void Stars(Canvas& c, uint32_t seed, int count, int yLimit) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        // yLimit is kept at least 1 so that Below never takes a modulus by zero.
        int x = rnd.Below(c.Width()), y = rnd.Below(std::max(1, yLimit));
        // kind picks the type: 0–69 gives a dot (70%), 70–93 a plus (24%) and 94–99 a sparkle
        // (6%).
        int kind = rnd.Below(100);
        Rgba col = rnd.Below(3) == 0 ? StarBlue : StarWhite;
        if (kind < 70) {
            // Below(166) gives 0–165, so dot alpha runs from 90 to 255.
            col.A = uint8_t(90 + rnd.Below(166));
            c.Blend(x, y, col);
        } else if (kind < 94) {
            c.Blend(x, y, col);
            Rgba dim = col;
            dim.A = 110;
            c.Blend(x - 1, y, dim), c.Blend(x + 1, y, dim), c.Blend(x, y - 1, dim), c.Blend(x, y + 1, dim);
        } else {
            // A sparkle: a long cross with a bright core.
            c.FillRect(x, y - 3, 1, 7, MixRgba(col, MakeRgba(0, 0, 0, 0), 0.3));
            c.FillRect(x - 3, y, 7, 1, MixRgba(col, MakeRgba(0, 0, 0, 0), 0.3));
            c.FillRect(x - 1, y - 1, 3, 3, col);
        }
    }
}

void ShootingStar(Canvas& c, int x, int y, int length, Rgba colour) {
    for (int i = 0; i < length; ++i) {
        Rgba t = colour;
        // Alpha falls linearly from 255 at the head: with length 40, pixel 20 gets 127.
        t.A = uint8_t(255 * (1.0 - double(i) / length));
        // The tail runs right and up at half slope, one row per two columns.
        c.Blend(x + i, y - i / 2, t);
        if (i < length / 3) c.Blend(x + i, y - i / 2 + 1, MixRgba(t, MakeRgba(0, 0, 0, 0), 0.5));
    }
    c.FillRect(x - 1, y - 1, 3, 3, colour);
}

void Hills(Canvas& c, uint32_t seed, int baseY, int amplitude, Rgba colour, bool wrap) {
    Random rnd(seed);
    double a1 = rnd.Unit() * 2 * pi, a2 = rnd.Unit() * 2 * pi, a3 = rnd.Unit() * 2 * pi;
    int w = c.Width();
    for (int x = 0; x < w; ++x) {
        // With wrap, u covers one full turn across the width and the frequencies 2, 5 and 11 are
        // whole numbers, so the line tiles seamlessly.
        double u = wrap ? 2 * pi * x / w : x / 90.0;
        double h = std::sin(u * (wrap ? 2 : 1) + a1) * 0.55 + std::sin(u * (wrap ? 5 : 2.3) + a2) * 0.3 +
                   std::sin(u * (wrap ? 11 : 5.1) + a3) * 0.15;
        // The weights sum to 1, so h stays within -1..1 and top stays within amplitude of baseY.
        int top = baseY - int(std::lround(h * amplitude));
        top -= top % 2;  // two-pixel steps read as pixel art
        for (int y = top; y < c.Height(); ++y) c.Set(x, y, colour);
    }
}

void Moon(Canvas& c, int cx, int cy, int r) {
    // Three faint halo circles, radii r+12, r+8 and r+4, are drawn largest first, before the disc.
    for (int i = 3; i >= 1; --i) c.FillCircle(cx, cy, r + 4 * i, MakeRgba(255, 240, 190, 14));
    c.FillCircle(cx, cy, r, MakeRgba(255, 244, 200));
    c.FillCircle(cx - r / 3, cy + r / 4, r / 5, MakeRgba(236, 220, 170));
    c.FillCircle(cx + r / 4, cy - r / 3, r / 7, MakeRgba(236, 220, 170));
    // Shading most of the disc with the sky colour leaves a crescent.
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            // The shadow circle sits 0.45r right and 0.25r up, with radius r·√0.8 ≈ 0.89r; pixels
            // inside both it and the disc are mixed 0.82 toward SkyTop.
            double dx = x + 0.5 - (cx + r * 0.45), dy = y + 0.5 - (cy - r * 0.25);
            double inMoon = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (inMoon <= r && dx * dx + dy * dy <= r * r * 0.8) {
                Rgba p = c.Get(x, y);
                c.Set(x, y, MixRgba(p, SkyTop, 0.82));
            }
        }
}

void StarShape(Canvas& c, double cx, double cy, double outer, double inner, Rgba colour, double turn) {
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart, starting straight up (y grows downward), alternating between the
        // outer and inner radius.
        double a = -pi / 2 + turn + i * pi / 5;
        double r = i % 2 == 0 ? outer : inner;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    // (i + 1) % 10 closes the fan back to the first point.
    for (int i = 0; i < 10; ++i) c.FillTriangle(cx, cy, px[i], py[i], px[(i + 1) % 10], py[(i + 1) % 10], colour);
}

void Panel(Canvas& c, int x, int y, int w, int h, Rgba fill, Rgba frame) {
    // The overlapping fills leave the outer corner pixels empty; the frame then adds two-pixel
    // edges and one diagonal pixel at each corner.
    c.FillRect(x + 2, y, w - 4, h, fill);
    c.FillRect(x, y + 2, w, h - 4, fill);
    c.FillRect(x + 1, y + 1, w - 2, h - 2, fill);
    c.FillRect(x + 2, y, w - 4, 2, frame);
    c.FillRect(x + 2, y + h - 2, w - 4, 2, frame);
    c.FillRect(x, y + 2, 2, h - 4, frame);
    c.FillRect(x + w - 2, y + 2, 2, h - 4, frame);
    c.Set(x + 1, y + 1, frame), c.Set(x + w - 2, y + 1, frame);
    c.Set(x + 1, y + h - 2, frame), c.Set(x + w - 2, y + h - 2, frame);
}

}  // namespace Night
