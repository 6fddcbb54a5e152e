// An RGBA picture in memory with the few drawing operations the data set's pictures need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t R = 0, G = 0, B = 0, A = 255;
};

constexpr Rgba MakeRgba(int r, int g, int b, int a = 255) {
    return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// Linear mix of two colours, t = 0 gives a, t = 1 gives b (alpha mixed too).
Rgba MixRgba(Rgba a, Rgba b, double t);

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = MakeRgba(0, 0, 0, 0));

    int Width() const { return W; }
    int Height() const { return H; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }

    Rgba Get(int x, int y) const;
    // Replaces the pixel, alpha included.
    void Set(int x, int y, Rgba c);
    // Lays c over the pixel by its alpha (source-over).
    void Blend(int x, int y, Rgba c);

    void FillRect(int x, int y, int w, int h, Rgba c);
    void FrameRect(int x, int y, int w, int h, Rgba c);
    void FillCircle(double cx, double cy, double r, Rgba c);
    void Ring(double cx, double cy, double r, double thickness, Rgba c);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void Line(double x0, double y0, double x1, double y1, double thickness, Rgba c);
    void VerticalGradient(int y0, int y1, Rgba top, Rgba bottom);
    void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);

    // Source-over copy of another canvas with its top-left corner at (x, y), scaled by a whole
    // factor with nearest-neighbour sampling so pixel art stays crisp.
    void Draw(const Canvas& src, int x, int y, int scale = 1);
    // Mirror image left to right.
    Canvas Mirrored() const;

    const std::vector<Rgba>& Pixels() const { return Data; }

private:
    int W, H;
    std::vector<Rgba> Data;
};

// Writes the canvas as an 8-bit RGBA PNG; throws MakeError naming the file on failure.
void WritePng(const Canvas& canvas, const std::string& path);
