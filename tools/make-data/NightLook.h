// The shared look of the data set: a starry night in a limited palette. Every picture draws its
// sky, stars and hills through these helpers so that the screens belong together.
#pragma once

#include "Canvas.h"

#include <cstdint>

namespace Night {

inline constexpr Rgba SkyTop = MakeRgba(8, 10, 38);
inline constexpr Rgba SkyMid = MakeRgba(28, 28, 88);
inline constexpr Rgba SkyLow = MakeRgba(70, 52, 120);
inline constexpr Rgba HillFar = MakeRgba(30, 30, 72);
inline constexpr Rgba HillNear = MakeRgba(16, 16, 44);
inline constexpr Rgba StarWhite = MakeRgba(255, 250, 220);
inline constexpr Rgba StarBlue = MakeRgba(170, 200, 255);
inline constexpr Rgba Gold = MakeRgba(255, 214, 90);
inline constexpr Rgba GoldDark = MakeRgba(170, 110, 30);
inline constexpr Rgba Ink = MakeRgba(12, 12, 30);
inline constexpr Rgba Paper = MakeRgba(240, 236, 255);
inline constexpr Rgba Accent = MakeRgba(255, 120, 170);
inline constexpr Rgba Cyan = MakeRgba(120, 230, 255);

// A fixed-seed generator: the same pictures on every build. Draws that feed one call are taken
// one statement at a time before it, never as its arguments: the order in which a call's arguments
// are evaluated is each compiler's own, and the data set must not depend on which compiler made it.
// Where several are drawn, they come in the order the data set was first made in.
class Random {
public:
    explicit Random(uint32_t seed) : State(seed * 2654435761u + 1) {}
    uint32_t Next();
    int Below(int n) { return int(Next() % uint32_t(n)); }
    double Unit() { return Next() / 4294967296.0; }

private:
    uint32_t State;
};

// Sky gradient over the whole canvas.
void Sky(Canvas& c, Rgba top = SkyTop, Rgba middle = SkyMid, Rgba bottom = SkyLow);
// Pixel stars: single dots, plus-shaped bright ones and a few sparkles, above y limit.
void Stars(Canvas& c, uint32_t seed, int count, int yLimit);
// A falling star with a fading tail.
void ShootingStar(Canvas& c, int x, int y, int length, Rgba colour = StarWhite);
// A rolling hill line filled down to the bottom; `wrap` makes it repeat with the canvas width.
void Hills(Canvas& c, uint32_t seed, int baseY, int amplitude, Rgba colour, bool wrap = false);
// A crescent moon.
void Moon(Canvas& c, int cx, int cy, int r);
// A five-pointed star shape.
void StarShape(Canvas& c, double cx, double cy, double outer, double inner, Rgba colour, double turn = 0);
// A rounded panel with a pixel frame, used by menus and labels.
void Panel(Canvas& c, int x, int y, int w, int h, Rgba fill, Rgba frame);

}  // namespace Night
