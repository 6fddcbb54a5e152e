// Drawing time of whole frames on the headless software renderer: a title-like frame (two
// full-screen pictures) and a main-game-like frame (background, a screen of tile chips,
// characters, three translucent full-screen fog copies, the darkness picture, one line of text).
// Prints milliseconds per frame, median and 90th percentile over a few hundred frames, by the wall
// clock and by the thread's CPU time (which other busy processes on the machine do not inflate).
#include <png.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/DataPictures.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"

namespace {

// Writes a w x h RGBA picture whose pixels come from f(x, y) as 0xAABBGGRR.
std::string WritePicture(const std::string& dir, const char* name, int w, int h,
                         const std::function<uint32_t(int, int)>& f) {
    // The pixel buffer is row-major, and the size is computed in size_t so that w times h is not
    // multiplied as int.
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = f(x, y);
    // The libpng simplified API expects a zeroed png_image with its version set before any write.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    const std::string path = dir + "/" + name;
    // The row stride is w * 4 bytes, one 32-bit pixel per column.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), w * 4, nullptr))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
}

// Red goes in the low byte, so on a little-endian machine the bytes lie R, G, B, A in memory, as
// PNG_FORMAT_RGBA reads them; Rgba(255, 220, 120, 255) gives 0xFF78DCFF.
uint32_t Rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

// Each field holds the handle KitLoadImage returned; Chips is filled by LoadCells from one picture
// cut into cells.
struct Pictures {
    int Title, TitleLogo, Back, Fog, Dark, Hero;
    int Chips[12];
};

Pictures MakePictures(const std::string& dir) {
    Pictures p{};
    p.Title = KitLoadImage(WritePicture(dir, "title.png", 640, 480, [](int x, int y) {
                               return Rgba(x & 255, y & 255, (x ^ y) & 255, 255);
                           }).c_str(), 0);
    p.TitleLogo = KitLoadImage(WritePicture(dir, "logo.png", 640, 480, [](int x, int y) {
                                   // The alpha marks diagonal bands of 8 by 8 cells, one band in
                                   // three opaque: pixel (0, 0) gives 0 and is opaque, pixel (8,
                                   // 0) gives 1 and is transparent.
                                   return Rgba(255, 220, 120, (x / 8 + y / 8) % 3 == 0 ? 255 : 0);
                               }).c_str(), 0);
    p.Back = KitLoadImage(WritePicture(dir, "back.png", 640, 480, [](int x, int y) {
                              return Rgba(20, 30 + y / 4, 80 + x / 8, 255);
                          }).c_str(), 0);
    p.Fog = KitLoadImage(WritePicture(dir, "fog.png", 640, 480, [](int x, int y) {
                             // v stays within 0..1, so the fog's alpha runs from 0 to 200 and is
                             // never fully opaque.
                             const double v = 0.5 + 0.5 * std::sin(x * 0.03) * std::cos(y * 0.05);
                             return Rgba(230, 230, 255, static_cast<int>(v * 200));
                         }).c_str(), 0);
    p.Dark = KitLoadImage(WritePicture(dir, "dark.png", 100, 480, [](int x, int) {
                              // The alpha falls by 2 a column, from 255 at x = 0 to 57 at x = 99.
                              return Rgba(0, 0, 0, 255 - x * 2);
                          }).c_str(), 0);
    p.Hero = KitLoadImage(WritePicture(dir, "hero.png", 32, 64, [](int x, int y) {
                              return Rgba(200, 80, 90, (x > 4 && x < 28 && y > 2) ? 255 : 0);
                          }).c_str(), 0);
    const Data::CellCut& cut = Data::Chips.Cut;
    // The picture takes its size from the chip cut; a 2-pixel transparent seam every 32 pixels
    // frames each cell.
    const std::string chips = WritePicture(dir, "chips.png", cut.Width(), cut.Height(), [](int x, int y) {
        return Rgba(x * 2, y * 2, 120, (x % 32 < 2 || y % 32 < 2) ? 0 : 255);
    });
    LoadCells(chips.c_str(), cut, p.Chips);
    return p;
}

void TitleFrame(const Pictures& p, int) {
    KitDrawImageRotated(320, 240, 1.0, 0.0, p.Title, 0, 0);
    KitDrawImageRotated(320, 240, 1.0, 0.0, p.TitleLogo, 1, 0);
}

void MainGameFrame(const Pictures& p, int frame) {
    // scroll runs 0..31 and shifts the chips left by up to one tile; at scroll 31 the 22nd
    // column's centre sits at 21 * 32 + 16 - 31 = 657, so it covers the right edge that 21 columns
    // would leave bare.
    const int scroll = frame % 32;
    KitDrawImageRotated(320, 240, 1.0, 0.0, p.Back, 0, 0);
    // A screen of chips: 15 rows by 21 columns, plus a few blocks drawn as boxes.
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 22; ++column)
            KitDrawImageRotated(column * 32 + 16 - scroll, row * 32 + 16, 1.0, 0.0, p.Chips[(row + column) % 12], 1, 0);
    for (int i = 0; i < 6; ++i) {
        KitDrawBox(i * 100, 400, i * 100 + 32, 432, KitGetColor(160, 80, 80), 1);
        KitDrawBox(i * 100 + 28, 428, i * 100 + 4, 404, KitGetColor(200, 200, 255), 0);
    }
    for (int i = 0; i < 4; ++i) KitDrawImageRotated(150 + i * 90, 300, 1.0, 0.0, p.Hero, 1, i % 2);
    // The blend mode is set only around the fog copies and put back to 0, 255 after them, so the
    // later pictures draw unblended; the draw brightness at 577 and 579 is bracketed the same way.
    KitSetBlendMode(1, 180);
    for (int i = 0; i < 3; ++i) KitDrawImageRotated(320 - scroll * (i + 1), 240, 1.0, 0.0, p.Fog, 1, 0);
    KitSetBlendMode(0, 255);
    KitSetDrawBright(20, 0, 30);
    KitDrawImageRotated(50, 240, 1.0, 0.0, p.Dark, 1, 0);
    KitSetDrawBright(255, 255, 255);
    // The format string holds full-width spaces, so the text path meets characters outside ASCII
    // every frame.
    KitDrawFormatString(20, 20, KitGetColor(255, 255, 255), "TotalDistance:%d　　ClearFloar:%d　　ScrollSpeed:%.1lf",
                        frame * 3, frame / 200, 1.5 + frame * 0.001);
}

double CpuMilliseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Sorts in place; for the 300 measured frames the median is element 150 and the 90th percentile
// element 270.
void Report(const char* name, const char* clock, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s_%s_ms_median %.3f\n%s_%s_ms_p90 %.3f\n", name, clock, ms[ms.size() / 2], name, clock,
                ms[ms.size() * 9 / 10]);
}

void Measure(const char* name, const Pictures& p, void (*draw)(const Pictures&, int)) {
    // The first 30 frames are drawn in full but not recorded, so first-use costs stay out of the
    // figures.
    constexpr int Warmup = 30, Frames = 300;
    std::vector<double> wall, cpu;
    for (int frame = 0; frame < Warmup + Frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMilliseconds();
        KitClearScreen();
        draw(p, frame);
        KitFlipScreen();
        if (frame < Warmup) continue;
        cpu.push_back(CpuMilliseconds() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Report(name, "wall", wall);
    Report(name, "cpu", cpu);
}

}  // namespace

int main() {
    // mkdtemp rewrites the XXXXXX in pattern itself, so dir points into pattern and stays valid
    // only while pattern does.
    char pattern[] = "/tmp/frame-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return 1;
    KitHeadlessOptions options;
    options.mixAudio = false;
    KitUseHeadless(options);
    KitSetLogOutput(0);
    KitInit();
    KitSetDrawScreen(-2);
    const Pictures pictures = MakePictures(dir);
    Measure("title_frame", pictures, TitleFrame);
    Measure("main_game_frame", pictures, MainGameFrame);
    KitEnd();
    // Removes the PNG files that MakePictures wrote, after KitEnd has run.
    std::filesystem::remove_all(dir);
    return 0;
}
