#include "NightLook.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "manifest/TileCodes.h"

namespace {

using namespace Night;
using std::numbers::pi;

// Blocks, hard blocks and steel are drawn by the game as boxes; their chips repeat that look so
// the sheet can be read by a person too.
void BoxChip(Canvas& c, int x, int y, Rgba fill, Rgba frame) {
    c.FillRect(x, y, 32, 32, fill);
    c.FrameRect(x + 4, y + 4, 25, 25, frame);
}

void Plank(Canvas& c, int x, int y, int h, Rgba top, Rgba body, Rgba under) {
    c.FillRect(x, y, 32, h, body);
    c.FillRect(x, y, 32, 2, top);
    c.FillRect(x, y + h - 1, 32, 1, under);
    for (int i = 3; i < 32; i += 8) c.FillRect(x + i, y + 3, 1, h - 4, under);
}

void Chevron(Canvas& c, int cx, int cy, int dx, int dy, Rgba col) {
    // A small arrow head pointing along (dx, dy).
    for (int i = 0; i < 4; ++i) {
        if (dy != 0) {
            c.FillRect(cx - 3 + i, cy + dy * i, 1, 1, col);
            c.FillRect(cx + 3 - i, cy + dy * i, 1, 1, col);
        } else {
            c.FillRect(cx + dx * i, cy - 3 + i, 1, 1, col);
            c.FillRect(cx + dx * i, cy + 3 - i, 1, 1, col);
        }
    }
}

void WallChip(Canvas& c, int x, int y, bool onLeft) {
    // A one-way wall: a crystal post on the blocking side, arrows showing the way through.
    int px = onLeft ? x : x + 24;
    c.FillRect(px, y, 8, 32, MakeRgba(90, 200, 230));
    c.FillRect(px + 2, y, 2, 32, MakeRgba(200, 250, 255));
    c.FillRect(onLeft ? px + 7 : px, y, 1, 32, MakeRgba(30, 90, 130));
    for (int j = 4; j < 32; j += 8) c.FillRect(px + 1, y + j, 6, 1, MakeRgba(50, 140, 180));
    int ax = onLeft ? x + 20 : x + 11;
    Chevron(c, ax, y + 10, onLeft ? -1 : 1, 0, MakeRgba(150, 230, 255, 170));
    Chevron(c, ax, y + 22, onLeft ? -1 : 1, 0, MakeRgba(150, 230, 255, 170));
}

void SpringChip(Canvas& c, int x, int y) {
    Rgba metal = MakeRgba(200, 205, 220), dark = MakeRgba(90, 90, 120);
    c.FillRect(x + 4, y + 28, 24, 4, MakeRgba(70, 70, 100));
    for (int i = 0; i < 4; ++i) {
        int yy = y + 12 + 4 * i;
        c.Line(x + 8, yy + 2, x + 24, yy, 2, metal);
        c.FillRect(x + 8, yy + 2, 2, 2, dark);
    }
    c.FillRect(x + 3, y + 8, 26, 4, MakeRgba(255, 90, 110));
    c.FillRect(x + 3, y + 8, 26, 1, MakeRgba(255, 180, 190));
    Chevron(c, x + 16, y + 5, 0, -1, MakeRgba(255, 230, 120));
}

void GrassChip(Canvas& c, int x, int y) {
    // Code 7 is scenery that never blocks: night grass with a glowing flower.
    Rgba g1 = MakeRgba(40, 110, 90), g2 = MakeRgba(70, 160, 120);
    for (int i = 0; i < 8; ++i) {
        int bx = x + 2 + i * 4, h = 6 + (i * 5) % 9;
        c.Line(bx, y + 31, bx + (i % 2 ? 2 : -1), y + 31 - h, 1.5, i % 2 ? g1 : g2);
    }
    c.FillCircle(x + 22, y + 18, 3, MakeRgba(255, 240, 160));
    c.FillCircle(x + 22, y + 18, 1.5, MakeRgba(255, 180, 90));
    c.FillRect(x + 22, y + 21, 1, 10, g1);
    c.Set(x + 8, y + 12, MakeRgba(255, 255, 200, 200));
}

void LampChip(Canvas& c, int x, int y, bool lit) {
    if (lit) {
        for (int r = 16; r >= 8; r -= 4) c.FillCircle(x + 16, y + 18, r, MakeRgba(255, 220, 120, 40));
    }
    // The lit lamp can be stood on, so it wears a platform on top like a one-way floor. The unlit
    // one is pale metal round dark glass with a dark rim, so it reads against dark and misty
    // backgrounds alike.
    Rgba rim = MakeRgba(24, 20, 44);
    Rgba metal = lit ? MakeRgba(255, 200, 90) : MakeRgba(190, 196, 226);
    c.FillRect(x + 1, y, 30, 6, rim);
    c.FillRect(x + 2, y + 1, 28, 4, metal);
    c.FillRect(x + 2, y + 1, 28, 1, lit ? MakeRgba(255, 250, 200) : MakeRgba(240, 244, 255));
    c.FillRect(x + 7, y + 6, 18, 21, rim);
    Rgba glass = lit ? MakeRgba(255, 236, 150) : MakeRgba(64, 74, 124);
    c.FillRect(x + 9, y + 7, 14, 18, glass);
    c.FillRect(x + 8, y + 7, 1, 18, metal), c.FillRect(x + 23, y + 7, 1, 18, metal);
    StarShape(c, x + 16, y + 16, 6, 2.5, lit ? MakeRgba(255, 255, 255) : MakeRgba(170, 184, 240));
    c.FillRect(x + 9, y + 25, 14, 3, metal);
    c.FillRect(x + 14, y + 28, 4, 4, rim);
    c.FillRect(x + 15, y + 28, 2, 4, metal);
}

void Chips(PictureContext& ctx) {
    const Data::CellCut& cut = Data::Chips.Cut;
    Canvas c(cut.Width(), cut.Height());
    for (int32_t code = 0; code < TileCodeCount; ++code) {
        const int x = cut.CellX(code), y = cut.CellY(code);
        switch (static_cast<TileCode>(code)) {
            case TileEmpty:
            case TileCodeCount: break;
            case TileBlock: BoxChip(c, x, y, MakeRgba(20, 20, 20), MakeRgba(150, 150, 255)); break;
            case TileFloor:
                Plank(c, x, y, 9, MakeRgba(230, 220, 255), MakeRgba(150, 130, 210), MakeRgba(80, 60, 130));
                break;
            case TileCeiling:
                Plank(c, x, y + 23, 9, MakeRgba(255, 200, 120), MakeRgba(200, 130, 70), MakeRgba(110, 60, 30));
                Chevron(c, x + 16, y + 12, 0, 1, MakeRgba(255, 200, 120, 150));
                break;
            case TileRightStop: WallChip(c, x, y, true); break;
            case TileLeftStop: WallChip(c, x, y, false); break;
            case TileSpring: SpringChip(c, x, y); break;
            case TileDecoration: GrassChip(c, x, y); break;
            case TileHardBlock: BoxChip(c, x, y, MakeRgba(160, 80, 80), MakeRgba(200, 200, 255)); break;
            case TileSteel: BoxChip(c, x, y, MakeRgba(160, 160, 160), MakeRgba(200, 200, 255)); break;
            case TileLamp: LampChip(c, x, y, false); break;
            case TileLitLamp: LampChip(c, x, y, true); break;
        }
    }
    ctx.Save(c, Data::Chips.Path);
}

void Sheets(PictureContext& ctx) {
    for (const Data::CharacterSheet& sheet : Data::Characters) ctx.Save(CharacterSheet(ctx.Characters.at(sheet.Name)), sheet.Path);
}

// The game draws one cell three times, 7 pixels apart at scale 1.3 (5.4 pixels of the cell), the
// middle one last. A balloon 5 pixels wide comes out 6 or 7 wide, so each of the three keeps its
// dark rim beside the next one's and they read as three, not as one blob. Drawn pixel by pixel:
// a smooth ellipse this small loses its rim to the scaling.
void Balloon(Canvas& c, int ox, int sway, Rgba colour) {
    static const char* const Shape[] = {".###.", "#hoo#", "#hoo#", "#ooo#", "#oos#", ".#s#.", "..#.."};
    const Rgba rim = MakeRgba(70, 16, 40);
    const Rgba shade = MixRgba(colour, MakeRgba(120, 20, 60), 0.35);
    const int left = ox + 14 + sway, top = 7;
    // The string, one pixel wide, from the knot to the hand below the cell's middle.
    const int knot = left + 2, hand = ox + 16, y0 = top + 7;
    for (int y = y0; y < 32; ++y) c.Set(knot + (hand - knot) * (y - y0) / (31 - y0), y, MakeRgba(230, 230, 240));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
            const char p = Shape[row][col];
            if (p == '.') continue;
            c.Set(left + col, top + row, p == '#' ? rim : p == 'h' ? MakeRgba(255, 255, 255) : p == 's' ? shade : colour);
        }
}

void Balloons(PictureContext& ctx) {
    const Data::CellCut& cut = Data::Balloons.Cut;
    Canvas c(cut.Width(), cut.Height());
    // The game draws the same cell three times side by side, so every cell holds one balloon of
    // the same colour; the cells sway it from side to side.
    Rgba colours[3] = {MakeRgba(255, 100, 140), MakeRgba(255, 210, 90), MakeRgba(110, 200, 255)};
    int sway[3] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) Balloon(c, cut.CellX(i), sway[i], colours[0]);
    // Bursting: shreds fly out further in each cell and fade.
    for (int k = 0; k < 3; ++k) {
        int ox = cut.CellX(3 + k);
        double spread = 4 + 5 * k;
        uint8_t alpha = uint8_t(255 - 70 * k);
        for (int i = 0; i < 8; ++i) {
            double a = i * pi / 4 + 0.3;
            double px = ox + 16 + spread * std::cos(a), py = 11 + spread * std::sin(a);
            Rgba col = colours[i % 3];
            col.A = alpha;
            c.FillRect(int(px) - 1, int(py) - 1, 3 - k / 2, 2, col);
        }
        if (k == 0) c.Ring(ox + 16, 11, 9, 1.5, MakeRgba(255, 255, 255, 200));
        if (k < 2) c.Line(ox + 16, 18 + 4 * k, ox + 16, 31, 1, MakeRgba(230, 230, 240, alpha));
    }
    ctx.Save(c, Data::Balloons.Path);
}

void PhotonOrb(Canvas& c, double cx, double cy, double scale) {
    // Pointing right: the tail trails to the left, as the game turns the cell to the flight angle.
    for (int i = 0; i < 20; ++i) {
        double t = i / 20.0;
        c.FillCircle(cx - 30 * t * scale, cy, (7 - 5 * t) * scale, MakeRgba(160, 230, 255, uint8_t(120 * (1 - t))));
    }
    c.FillCircle(cx, cy, 12 * scale, MakeRgba(120, 220, 255, 80));
    c.FillCircle(cx, cy, 8 * scale, MakeRgba(180, 240, 255, 200));
    StarShape(c, cx, cy, 9 * scale, 4 * scale, MakeRgba(255, 255, 255));
}

void Photon(PictureContext& ctx) {
    const Data::CellCut& cut = Data::Photon.Cut;
    Canvas c(cut.Width(), cut.Height());
    for (int k = 0; k < cut.Count; ++k) {
        double cx = cut.CellX(k) + cut.CellW / 2, cy = cut.CellY(k) + cut.CellH / 2;
        if (k < 2) {
            c.FillCircle(cx, cy, 6 + 6 * k, MakeRgba(255, 255, 255, 220));
            c.Ring(cx, cy, 10 + 8 * k, 2, MakeRgba(140, 220, 255, 200));
        } else if (k == 2) {
            PhotonOrb(c, cx, cy, 1.0);
        } else {
            // The lamp catches the light: a ring grows, stars spin outwards and fade.
            double t = (k - 3) / 6.0;
            uint8_t a = uint8_t(255 * (1 - t * 0.85));
            c.Ring(cx, cy, 14 + 38 * t, 3, MakeRgba(255, 230, 140, a));
            c.Ring(cx, cy, 8 + 24 * t, 2, MakeRgba(160, 230, 255, uint8_t(a * 0.7)));
            for (int i = 0; i < 6; ++i) {
                double ang = i * pi / 3 + t * 1.5;
                double r = 10 + 44 * t;
                StarShape(c, cx + r * std::cos(ang), cy + r * std::sin(ang), 6 - 3 * t, 2.5 - t, MakeRgba(255, 250, 200, a), ang);
            }
            c.FillCircle(cx, cy, 9 * (1 - t) + 1, MakeRgba(255, 255, 255, a));
        }
    }
    ctx.Save(c, Data::Photon.Path);
}

void Slash(PictureContext& ctx) {
    const Data::CellCut& cut = Data::Slash.Cut;
    Canvas c(cut.Width(), cut.Height());
    // A sword arc in front of the hero (pointing right), sweeping from top to bottom: the arc
    // grows over the first cells, then thins and fades.
    for (int k = 0; k < cut.Count; ++k) {
        double cx = cut.CellX(k) + 30, cy = cut.CellY(k) + cut.CellH / 2;
        double sweep = std::min(1.0, (k + 1) / 4.0);
        double fade = k < 4 ? 1.0 : 1.0 - (k - 3) / 6.0;
        double width = k < 4 ? 10 : 10 - (k - 3) * 1.4;
        double a0 = -1.2, a1 = -1.2 + 2.4 * sweep;
        for (double a = a0; a <= a1; a += 0.01) {
            double along = (a - a0) / std::max(0.01, a1 - a0);
            double w = width * std::sin(pi * std::min(1.0, along * 0.9 + 0.1));
            for (double r = 52 - w; r <= 52; r += 0.6) {
                double edge = (r - (52 - w)) / std::max(1.0, w);
                Rgba col = MixRgba(MakeRgba(120, 200, 255), MakeRgba(255, 255, 255), edge);
                col.A = uint8_t(255 * fade * (0.4 + 0.6 * edge));
                c.Blend(int(cx + r * std::cos(a)), int(cy + r * std::sin(a)), col);
            }
        }
        if (k >= 2 && k <= 6)
            StarShape(c, cx + 52 * std::cos(a1), cy + 52 * std::sin(a1), 7 - (k - 2), 2.5, MakeRgba(255, 255, 220, uint8_t(230 * fade)));
    }
    ctx.Save(c, Data::Slash.Path);
}

// Soft value noise that repeats every `period` pixels in x, so the fog tiles with no seam.
double WrappedNoise(double x, double y, int period, int cell, uint32_t seed) {
    int cols = period / cell;
    auto lattice = [&](int i, int j) {
        uint32_t h = uint32_t(((i % cols) + cols) % cols) * 73856093u ^ uint32_t(j) * 19349663u ^ seed * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995;
        h ^= h >> 15;
        return (h & 0xFFFF) / 65535.0;
    };
    double fx = x / cell, fy = y / cell;
    int i = int(std::floor(fx)), j = int(std::floor(fy));
    double u = fx - i, v = fy - j;
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    double a = lattice(i, j), b = lattice(i + 1, j), c = lattice(i, j + 1), d = lattice(i + 1, j + 1);
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

void Fog(PictureContext& ctx) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            double n = 0.55 * WrappedNoise(x, y, 640, 160, 1) + 0.3 * WrappedNoise(x, y, 640, 64, 2) +
                       0.15 * WrappedNoise(x, y, 640, 32, 3);
            // Thicker near the ground, where the course is.
            double low = 0.35 + 0.65 * y / 480.0;
            double a = std::clamp((n - 0.35) * 1.8, 0.0, 1.0) * low;
            int level = int(a * 8);  // a few alpha steps keep the pixel-art look
            c.Set(x, y, MakeRgba(200, 190, 255, level * 20));
        }
    ctx.Save(c, Data::Fog);
}

// White so that the same picture serves as darkness (drawn dimmed to a deep purple at the left
// edge) and as the glow that leads into the white goal (drawn mirrored at full brightness).
void Dark(PictureContext& ctx) {
    Canvas c(100, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 100; ++x) {
            double wisp = 10 * std::sin(y / 23.0) + 6 * std::sin(y / 7.0 + 1.3);
            double t = (x + wisp) / 100.0;
            double a = std::clamp(1.0 - t, 0.0, 1.0);
            int level = int(a * a * 10);
            c.Set(x, y, MakeRgba(255, 255, 255, std::min(255, level * 26)));
        }
    ctx.Save(c, Data::Darkness);
}

}  // namespace

void MakePlayfieldPictures(PictureContext& ctx) {
    Chips(ctx);
    Sheets(ctx);
    Balloons(ctx);
    Photon(ctx);
    Slash(ctx);
    Fog(ctx);
    Dark(ctx);
}
