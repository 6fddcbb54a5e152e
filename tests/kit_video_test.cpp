// The kit's drawing, read back from the headless screen: what the scenes rely on when they draw
// boxes, pictures and text, and how loading copes with broken pictures.
#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestKit.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/KitHeadless.h"
#include "kit/driver/desktop/WindowDriver.h"

namespace {

// Screen size the reads assume: At indexes the grabbed screen as y * W + x, and a box from (0, 0)
// to (W, H) must light exactly W * H pixels.
constexpr int W = 640, H = 480;

// Channels are held as int so that Near can take their differences without wrapping.
struct Colour {
    int R, G, B;
};

// A picture made by the test, as RGBA rows.
struct TestPicture {
    int Width, Height;
    std::vector<uint32_t> Pixels;  // 0xAABBGGRR words, i.e. R, G, B, A bytes in memory

    // Every pixel starts as the same packed word, and alpha defaults to fully opaque.
    TestPicture(int w, int h, Colour fill, int alpha = 255) : Width(w), Height(h), Pixels(w * h, Pack(fill, alpha)) {}
    // Rows are stored one after another, so (x, y) must lie inside the picture.
    void Set(int x, int y, Colour c, int alpha = 255) { Pixels[y * Width + x] = Pack(c, alpha); }
    // The rectangle is half-open: it covers x0 to x0 + w - 1 and y0 to y0 + h - 1.
    void FillRect(int x0, int y0, int w, int h, Colour c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Set(x, y, c);
    }
    // Red goes in the lowest byte and alpha in the highest; opaque Red packs to 0xFF0000FF.
    static uint32_t Pack(Colour c, int a) {
        return static_cast<uint32_t>(c.R) | (static_cast<uint32_t>(c.G) << 8) | (static_cast<uint32_t>(c.B) << 16) |
               (static_cast<uint32_t>(a) << 24);
    }
    // Writes the picture through libpng's simplified API as an 8-bit RGBA file, with a row stride
    // of Width * 4 bytes, and returns whether libpng reported success.
    bool Write(const std::string& path) const {
        png_image image;
        // The simplified API requires the png_image to be zeroed before use, its opaque pointer
        // above all.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = Width;
        image.height = Height;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, Pixels.data(), Width * 4, nullptr) != 0;
    }
};

// Restarts the kit for the tests that need KitEnd, and leaves it as the other tests expect.
void RestartKit(const KitHeadlessOptions& options) {
    // The kit is ended before the new headless options are chosen, because the options must be in
    // place before KitInit runs. The log output and draw screen are then set again to what the
    // rest of the tests expect.
    KitEnd();
    KitUseHeadless(options);
    KitSetLogOutput(0);
    KitInit();
    KitSetDrawScreen(-2);
}

constexpr Colour Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Blue{0, 0, 255}, Green{0, 255, 0};

// Each test gets its own temporary folder, the default blend and brightness, and a cleared screen.
// Screen holds only the most recent Grab, so drawing done after a Grab is not seen until the next
// one.
class KitVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureHeadlessKit();
        Dir = MakeTempDir("kit-video");
        ResetDrawState();
        KitClearScreen();
    }
    void TearDown() override {
        // The state is reset again so a test that left a translucent blend or a tint does not
        // affect whatever runs next, including the window driver tests, which have no SetUp of
        // their own for it.
        ResetDrawState();
        std::filesystem::remove_all(Dir);
    }
    static void ResetDrawState() {
        // Opaque blend and full brightness: with these, a white box must read back as pure white.
        KitSetBlendMode(0, 255);
        KitSetDrawBright(255, 255, 255);
    }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    // The load runs even if the write failed; the handle it returns is then -1, which the callers
    // check.
    int Load(const TestPicture& picture, const std::string& name) {
        EXPECT_TRUE(picture.Write(Path(name)));
        return KitLoadImage(Path(name).c_str(), 0);
    }
    void Grab() { Screen = KitHeadlessReadScreen(); }
    Colour At(int x, int y) const {
        // Screen words keep R in the top byte, then G and B, and the low byte is not read. For
        // example, colour (10, 20, 30) reads back as 0x0A141EFF. Note that this differs from
        // TestPicture's byte order. at() throws when the point lies off the screen.
        const uint32_t p = Screen.at(static_cast<size_t>(y) * W + x);
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    // Pixels of the screen that are not black.
    int LitCount() const {
        int n = 0;
        // The mask drops the low byte, so only the colour channels decide whether a pixel is lit.
        for (uint32_t p : Screen) n += (p & 0xFFFFFF00u) != 0;
        return n;
    }

    std::string Dir;
    std::vector<uint32_t> Screen;
};

::testing::AssertionResult Near(Colour actual, Colour expected, int tolerance = 2) {
    if (std::abs(actual.R - expected.R) <= tolerance && std::abs(actual.G - expected.G) <= tolerance &&
        std::abs(actual.B - expected.B) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.R << "," << actual.G << "," << actual.B << ") is not ("
                                         << expected.R << "," << expected.G << "," << expected.B << ")";
}

// All four corner orders must give the same 20 x 5 box. For (30, 25, 10, 20) the corners are
// sorted to x 10..29 and y 20..24, so the right and bottom coordinates are left out.
TEST_F(KitVideoTest, BoxCoversLeftTopAndExcludesRightBottomInAnyCornerOrder) {
    struct Case {
        int X1, Y1, X2, Y2;
    };
    for (const Case& c : {Case{10, 20, 30, 25}, Case{30, 25, 10, 20}, Case{30, 20, 10, 25}, Case{10, 25, 30, 20}}) {
        KitClearScreen();
        EXPECT_EQ(KitDrawBox(c.X1, c.Y1, c.X2, c.Y2, KitGetColor(255, 255, 255), 1), 0);
        Grab();
        EXPECT_EQ(LitCount(), 20 * 5) << c.X1 << "," << c.Y1 << "," << c.X2 << "," << c.Y2;
        EXPECT_TRUE(Near(At(10, 20), White));
        EXPECT_TRUE(Near(At(29, 24), White));
        EXPECT_TRUE(Near(At(30, 24), Black));
        EXPECT_TRUE(Near(At(29, 25), Black));
    }
}

// A zero width, a zero height or a single point draws nothing, whether filled or not. The
// screen-sized box lights every pixel.
TEST_F(KitVideoTest, BoxWithEqualCoordinatesDrawsNothingAndFullScreenBoxCoversAll) {
    KitDrawBox(50, 50, 50, 90, KitGetColor(255, 255, 255), 1);
    KitDrawBox(50, 50, 90, 50, KitGetColor(255, 255, 255), 1);
    KitDrawBox(50, 50, 50, 50, KitGetColor(255, 255, 255), 0);
    Grab();
    EXPECT_EQ(LitCount(), 0);
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    Grab();
    EXPECT_EQ(LitCount(), W * H);
}

// A black frame at opacity 128 over white halves every frame pixel to about 127. If a corner were
// drawn twice, it would darken to about 64. The frame spans x 100..109 and y 100..105.
TEST_F(KitVideoTest, UnfilledBoxIsOnePixelFrameMixedOnceAtTheCorners) {
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitSetBlendMode(1, 128);
    KitDrawBox(100, 100, 110, 106, KitGetColor(0, 0, 0), 0);
    Grab();
    // 255 * (255 - 128) / 255 = 127 of the white remains after a 128 mix with black.
    const Colour half{127, 127, 127};
    for (auto [x, y] : {std::pair{100, 100}, {109, 100}, {100, 105}, {109, 105}, {104, 100}, {100, 103}, {109, 103}})
        EXPECT_TRUE(Near(At(x, y), half)) << x << "," << y;
    EXPECT_TRUE(Near(At(104, 103), White)) << "inside stays";
    EXPECT_TRUE(Near(At(110, 103), White)) << "right edge excluded";
    EXPECT_TRUE(Near(At(104, 106), White)) << "bottom edge excluded";
}

// Each case redraws the white background at full opacity and then lays a red box over it.
TEST_F(KitVideoTest, BlendParameterIsClampedAndOpacityMixes) {
    struct Case {
        int Param;
        Colour Expected;  // red drawn over white
    };
    // Parameters above 255 act as 255 and those below 0 act as 0. At 128, red over white keeps R
    // at 255, while G and B fall to 255 * 127 / 255 = 127.
    for (const Case& c : {Case{300, Red}, Case{255, Red}, Case{-5, White}, Case{0, White}, Case{128, {255, 127, 127}}}) {
        KitSetBlendMode(0, 255);
        KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
        KitSetBlendMode(1, c.Param);
        KitDrawBox(10, 10, 20, 20, KitGetColor(255, 0, 0), 1);
        Grab();
        EXPECT_TRUE(Near(At(15, 15), c.Expected)) << "param " << c.Param;
    }
}

// Pictures go through two paths: the kit's own blit (unturned, scale 1 or 2) and SDL's renderer
// (any other scale or angle). Both must honour brightness, opacity and alpha alike.
TEST_F(KitVideoTest, BrightnessAndOpacityApplyToPicturesOnEveryPath) {
    TestPicture picture(8, 8, {200, 100, 40});
    picture.Set(0, 0, Blue, 0);  // a transparent pixel
    const int handle = Load(picture, "p.png");
    ASSERT_NE(handle, -1);
    struct Case {
        double Scale, Angle;
    };
    // Scales 1 and 2 at angle 0 take the kit's blit. Scale 3 takes the renderer, and so does scale
    // 2 turned by 2π: it looks unturned, but its angle is not zero, so it goes through the other
    // path while it must look the same.
    for (const Case& c : {Case{1.0, 0.0}, Case{2.0, 0.0}, Case{3.0, 0.0}, Case{2.0, 2 * M_PI}}) {
        KitSetBlendMode(0, 255);
        KitSetDrawBright(255, 255, 255);
        KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
        // Brightness scales each channel: 200 * 128 / 255 ≈ 100, 100 * 255 / 255 = 100 and 40 * 0
        // = 0, which gives (100, 100, 0) at the centre.
        KitSetDrawBright(128, 255, 0);
        EXPECT_EQ(KitDrawImageRotated(100, 100, c.Scale, c.Angle, handle, 1, 0), 0);
        KitSetDrawBright(255, 255, 255);
        KitSetBlendMode(1, 128);
        // Opacity 128 over black roughly halves the picture's colour, (200, 100, 40) → (100, 50,
        // 20).
        EXPECT_EQ(KitDrawImageRotated(300, 100, c.Scale, c.Angle, handle, 1, 0), 0);
        Grab();
        EXPECT_TRUE(Near(At(100, 100), {100, 100, 0})) << "bright, scale " << c.Scale << " angle " << c.Angle;
        EXPECT_TRUE(Near(At(300, 100), {100, 50, 20})) << "opacity, scale " << c.Scale << " angle " << c.Angle;
        // The picture is centred on (100, 100), so its half-size on the screen is 4 * scale. Its
        // transparent top-left pixel lands at (100 - half, 100 - half), and the pixel just left of
        // the picture's edge must stay black.
        const int half = static_cast<int>(4 * c.Scale);
        EXPECT_TRUE(Near(At(100 - half, 100 - half), Black)) << "transparent pixel, scale " << c.Scale;
        EXPECT_TRUE(Near(At(100 - half - 1, 100), Black)) << "outside, scale " << c.Scale;
    }
}

// The picture is green but wholly transparent. With the sixth argument 1 its alpha is honoured and
// the white background shows through. With 0 the whole rectangle is painted, on both the blit and
// the turned path. At opacity 128 the green is mixed with white: (255 * 127 / 255, 255, 127) =
// (127, 255, 127).
TEST_F(KitVideoTest, OpaqueDrawIgnoresAlphaButKeepsOpacity) {
    TestPicture picture(4, 4, Green, 0);
    const int handle = Load(picture, "clear.png");
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitDrawImageRotated(50, 50, 1.0, 0.0, handle, 1, 0);
    KitDrawImageRotated(150, 50, 1.0, 0.0, handle, 0, 0);
    KitDrawImageRotated(250, 50, 1.5, 0.3, handle, 0, 0);
    KitSetBlendMode(1, 128);
    KitDrawImageRotated(350, 50, 1.0, 0.0, handle, 0, 0);
    KitDrawImageRotated(450, 50, 1.5, 0.3, handle, 0, 0);
    Grab();
    EXPECT_TRUE(Near(At(50, 50), White)) << "alpha honoured";
    EXPECT_TRUE(Near(At(150, 50), Green)) << "whole rectangle opaque";
    EXPECT_TRUE(Near(At(250, 50), Green)) << "whole rectangle opaque, turned";
    EXPECT_TRUE(Near(At(350, 50), {127, 255, 127})) << "opaque rectangle mixed by opacity";
    EXPECT_TRUE(Near(At(450, 50), {127, 255, 127})) << "opaque rectangle mixed by opacity, turned";
}

// An opaque picture is copied instead of blended; one pixel that is not opaque, wherever it lies,
// must still be blended.
TEST_F(KitVideoTest, OnlyWhollyOpaquePicturesSkipTheirAlpha) {
    struct Case {
        const char* Name;
        int ClearX, ClearY;  // the one pixel made transparent; -1 for none
    };
    // The transparent pixel is tried at the last position of the 8 x 6 picture, (7, 5), and at the
    // first, so both ends of an opacity scan are covered.
    for (const Case& c : {Case{"opaque", -1, -1}, Case{"last pixel clear", 7, 5}, Case{"first pixel clear", 0, 0}}) {
        TestPicture picture(8, 6, {200, 100, 40});
        if (c.ClearX >= 0) picture.Set(c.ClearX, c.ClearY, Red, 0);
        const int handle = Load(picture, std::string(c.Name) + ".png");
        ASSERT_NE(handle, -1) << c.Name;
        KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
        // A centre of (104, 103) puts the 8 x 6 picture's top-left corner at (100, 100).
        KitDrawImageRotated(104, 103, 1.0, 0.0, handle, 1, 0);
        Grab();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool clear = x == c.ClearX && y == c.ClearY;
                const Colour seen = At(100 + x, 100 + y);
                const Colour wanted = clear ? White : Colour{200, 100, 40};
                // The comparison is exact. Near with a tolerance of 0 is used only to build the
                // failure message.
                EXPECT_TRUE(seen.R == wanted.R && seen.G == wanted.G && seen.B == wanted.B)
                    << c.Name << " at " << x << "," << y << ": " << Near(seen, wanted, 0).message();
            }
    }
}

// A picture with a red top-left quadrant, drawn with its centre at (320, 240).
TEST_F(KitVideoTest, MirrorFlipsLeftRightBeforeAClockwiseTurn) {
    // A 32 x 32 blue picture with a red 16 x 16 top-left quadrant. Each sample point lies 8 pixels
    // from the centre (320, 240), one in each quadrant.
    TestPicture picture(32, 32, Blue);
    picture.FillRect(0, 0, 16, 16, Red);
    const int handle = Load(picture, "corner.png");
    struct Case {
        double Angle;
        int Mirrored;
        int RedX, RedY;  // the screen quadrant where the red corner must land
    };
    const int l = 312, r = 328, t = 232, b = 248;
    // Positive angles turn clockwise on the screen: π/2 moves the red corner top-right, π moves it
    // bottom-right and -π/2 bottom-left. Mirroring alone moves it top-right. Mirroring and then
    // turning π/2 moves that top-right corner to the bottom-right, so the flip is applied before
    // the turn.
    for (const Case& c : {Case{0, 0, l, t}, Case{0, 1, r, t}, Case{M_PI / 2, 0, r, t}, Case{M_PI, 0, r, b},
                          Case{-M_PI / 2, 0, l, b}, Case{M_PI / 2, 1, r, b}}) {
        // Scale 1.25 sends the same draws through the renderer, and its 20-pixel quadrants still
        // contain the sample points 8 pixels from the centre.
        for (double scale : {1.0, 1.25}) {
            KitClearScreen();
            KitDrawImageRotated(320, 240, scale, c.Angle, handle, 1, c.Mirrored);
            Grab();
            for (auto [x, y] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}}) {
                const bool red = x == c.RedX && y == c.RedY;
                EXPECT_TRUE(Near(At(x, y), red ? Red : Blue))
                    << "angle " << c.Angle << " mirrored " << c.Mirrored << " scale " << scale << " at " << x << "," << y;
            }
        }
    }
}

// A 4 x 2 picture at scale 2 becomes 8 x 4, centred at (100, 100): x 96..103 and y 98..101, which
// is 32 lit pixels.
TEST_F(KitVideoTest, ScaleTwoDoublesEveryPixelAroundTheCentre) {
    TestPicture picture(4, 2, Blue);
    picture.Set(0, 0, Red);
    const int handle = Load(picture, "tiny.png");
    KitDrawImageRotated(100, 100, 2.0, 0.0, handle, 1, 0);
    Grab();
    // 8x4 on the screen from (96, 98): the red pixel becomes the 2x2 block at the top left.
    for (auto [x, y] : {std::pair{96, 98}, {97, 98}, {96, 99}, {97, 99}}) EXPECT_TRUE(Near(At(x, y), Red));
    EXPECT_TRUE(Near(At(98, 98), Blue));
    EXPECT_TRUE(Near(At(103, 101), Blue));
    EXPECT_TRUE(Near(At(104, 101), Black));
    EXPECT_TRUE(Near(At(95, 98), Black));
    EXPECT_EQ(LitCount(), 32);
}

// The last five arguments of the cut are the cell count, columns, rows, cell width and cell
// height, followed by the output handles. Cell k is filled at column k % 3 and row k / 3.
TEST_F(KitVideoTest, DividedImageCellsAreNumberedRowByRow) {
    const Colour colours[6] = {{250, 0, 0}, {0, 250, 0}, {0, 0, 250}, {250, 250, 0}, {0, 250, 250}, {250, 0, 250}};
    TestPicture sheet(30, 20, White);  // 3 columns, 2 rows of 10x10 cells
    for (int k = 0; k < 6; ++k) sheet.FillRect((k % 3) * 10, (k / 3) * 10, 10, 10, colours[k]);
    ASSERT_TRUE(sheet.Write(Path("sheet.png")));
    int handles[6] = {};
    ASSERT_EQ(KitLoadDividedImage(Path("sheet.png").c_str(), 6, 3, 2, 10, 10, handles, 0), 0);
    for (int k = 0; k < 6; ++k) {
        KitClearScreen();
        KitDrawImageRotated(100, 100, 1.0, 0.0, handles[k], 1, 0);
        Grab();
        EXPECT_TRUE(Near(At(100, 100), colours[k])) << "cell " << k;
        // Exactly 10 x 10 lit pixels: the handle shows its own cell and nothing of its neighbours.
        EXPECT_EQ(LitCount(), 100) << "cell " << k << " is exactly one cell";
    }
    // Cutting the same file the same way again must return the very same handles.
    int again[6] = {};
    ASSERT_EQ(KitLoadDividedImage(Path("sheet.png").c_str(), 6, 3, 2, 10, 10, again, 0), 0);
    EXPECT_TRUE(std::equal(handles, handles + 6, again)) << "the same cut gives the same handles";
    // With only 4 cells of the 3 x 2 grid, cell 3 is still row 1, column 0.
    int fewer[4] = {};
    ASSERT_EQ(KitLoadDividedImage(Path("sheet.png").c_str(), 4, 3, 2, 10, 10, fewer, 0), 0);
    KitClearScreen();
    KitDrawImageRotated(100, 100, 1.0, 0.0, fewer[3], 1, 0);
    Grab();
    EXPECT_TRUE(Near(At(100, 100), colours[3])) << "a different cut numbers its cells the same way";
}

TEST_F(KitVideoTest, DividedImageFailsWhenThePictureIsTooSmallOrTheCutIsEmpty) {
    ASSERT_TRUE(TestPicture(30, 20, White).Write(Path("sheet.png")));
    const std::string path = Path("sheet.png");
    struct Case {
        int Total, Columns, Rows, CellW, CellH;
    };
    // Each case fails on the 30 x 20 sheet. 4 columns of 10 need 40 pixels of width. 3 rows of 10
    // need 30 of height. A 31-wide or 21-tall cell does not fit. Zero columns, zero width and a
    // negative height are empty cuts.
    for (const Case& c : {Case{4, 4, 1, 10, 10}, Case{6, 3, 3, 10, 10}, Case{1, 1, 1, 31, 1}, Case{1, 1, 1, 1, 21},
                          Case{1, 0, 1, 10, 10}, Case{1, 1, 1, 0, 10}, Case{1, 1, 1, 10, -10}}) {
        // The handles are pre-filled with 7, so any write made on failure would show.
        int handles[8] = {7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(KitLoadDividedImage(path.c_str(), c.Total, c.Columns, c.Rows, c.CellW, c.CellH, handles, 0), -1)
            << c.Columns << "x" << c.Rows << " of " << c.CellW << "x" << c.CellH;
        for (int h : handles) EXPECT_EQ(h, 7) << "handles untouched on failure";
    }
    // 3 * 10 = 30 and 2 * 10 = 20 match the sheet exactly, and that must succeed.
    int exact[6];
    EXPECT_EQ(KitLoadDividedImage(path.c_str(), 6, 3, 2, 10, 10, exact, 0), 0) << "exactly large enough";
}

TEST_F(KitVideoTest, FailedHandlesDoNothingAndReturnMinusOne) {
    KitDrawBox(0, 0, 640, 480, KitGetColor(10, 20, 30), 1);
    // The test expects all three of these values, 0 among them, to be rejected as handles.
    for (int handle : {-1, 0, 123456}) EXPECT_EQ(KitDrawImageRotated(320, 240, 1.0, 0.0, handle, 1, 0), -1) << handle;
    Grab();
    // Every pixel must still be the (10, 20, 30) background, which reads back as 0x0A141EFF.
    for (uint32_t p : Screen) ASSERT_EQ(p, 0x0A141EFFu);
}

TEST_F(KitVideoTest, BrokenPicturesFailAndAreNotCached) {
    TestPicture picture(16, 16, Red);
    ASSERT_TRUE(picture.Write(Path("good.png")));
    const auto size = std::filesystem::file_size(Path("good.png"));
    std::filesystem::copy_file(Path("good.png"), Path("cut.png"));
    // Cut at half its length, the file loses its end chunks and part of its image data.
    std::filesystem::resize_file(Path("cut.png"), size / 2);
    std::filesystem::copy_file(Path("good.png"), Path("tail.png"));
    std::filesystem::resize_file(Path("tail.png"), size - 4);  // only the end chunk's checksum missing
    std::ofstream(Path("text.png")) << "not a picture at all";
    std::ofstream(Path("empty.png"));
    {
        std::ifstream good(Path("good.png"), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(good), {});
        // Flipping bits of the middle byte damages the data while keeping the file's length.
        bytes[bytes.size() / 2] ^= 0x5A;  // damage inside the compressed data
        std::ofstream(Path("flipped.png"), std::ios::binary) << bytes;
    }
    // Each broken file must fail both as a whole picture and as a 1 x 1 cut.
    for (const char* name : {"cut.png", "text.png", "empty.png", "flipped.png", "missing.png"}) {
        EXPECT_EQ(KitLoadImage(Path(name).c_str(), 0), -1) << name;
        int handles[1];
        EXPECT_EQ(KitLoadDividedImage(Path(name).c_str(), 1, 1, 1, 1, 1, handles, 0), -1) << name;
    }
    // A good picture is now written under the path that failed before. It must load, so the
    // failure was not remembered, and a second load must return the same handle.
    ASSERT_TRUE(picture.Write(Path("cut.png")));
    const int handle = KitLoadImage(Path("cut.png").c_str(), 0);
    EXPECT_NE(handle, -1) << "a failed load is not remembered";
    EXPECT_EQ(KitLoadImage(Path("cut.png").c_str(), 0), handle) << "a good one is";
}

// A 16-bit PNG without gamma or colour-space chunks, every pixel the given 8-bit samples widened
// exactly (v * 257), as an editor's 16-bit export of an 8-bit picture.
bool WriteSixteenBitPng(const std::string& path, int colourType, const std::vector<int>& samples8) {
    // Returns false if the file cannot be opened, if libpng reports an error, or if closing fails.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // No error callbacks are given, so a libpng error jumps back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int side = 4;
    std::vector<uint8_t> row;
    // Each 8-bit value v is written as the two equal bytes v, v, which as a big-endian 16-bit
    // sample is v * 257. For example, 236 becomes 0xECEC = 60652. One row holds side pixels of
    // every sample: for RGB that is 4 * 3 * 2 = 24 bytes.
    for (int x = 0; x < side; ++x)
        for (int v : samples8) row.insert(row.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v)});
    // setjmp returns non-zero when libpng jumps back on an error. The writing is then skipped and
    // the result is false.
    const bool ok = !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, side, side, 16, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // The same row is written for every line, so all 16 pixels are equal.
        for (int y = 0; y < side; ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
    }
    // The libpng structures are freed and the file is closed on both outcomes.
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

// The drawn colour must match the 8-bit form within 1. For example, 60652 must show as 236, and
// dark grey 40 must stay at 40, so no tone curve is applied when the samples are reduced.
TEST_F(KitVideoTest, SixteenBitPicturesWithoutGammaDrawLikeTheirEightBitForm) {
    struct Case {
        const char* Name;
        int ColourType;
        std::vector<int> Samples;
        Colour Shown;
    };
    // The alpha case uses an opaque alpha, so the colour is seen unmixed over the black screen.
    const Case cases[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, {236}, {236, 236, 236}},
        {"dark grey", PNG_COLOR_TYPE_GRAY, {40}, {40, 40, 40}},
        {"colour", PNG_COLOR_TYPE_RGB, {10, 128, 236}, {10, 128, 236}},
        {"colour with alpha", PNG_COLOR_TYPE_RGB_ALPHA, {200, 60, 90, 255}, {200, 60, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Path(std::string(c.Name) + ".png");
        ASSERT_TRUE(WriteSixteenBitPng(path, c.ColourType, c.Samples));
        const int handle = KitLoadImage(path.c_str(), 0);
        ASSERT_NE(handle, -1);
        KitClearScreen();
        KitDrawImageRotated(100, 100, 1.0, 0.0, handle, 1, 0);
        Grab();
        EXPECT_TRUE(Near(At(100, 100), c.Shown, 1));
    }
}

// Every request is logged, whether it is served from the cache or fails. That means two entries
// for the repeated a.png, a false one for the missing file, and true for 2 x 2 cells that fit the
// 4 x 4 picture. The 4 x 4 cells in a 2 x 2 grid need 8 x 8 pixels, so that entry is false.
TEST_F(KitVideoTest, LoadLogListsEveryPictureRequestWithItsOutcome) {
    ASSERT_TRUE(TestPicture(4, 4, Red).Write(Path("a.png")));
    const std::string a = Path("a.png"), missing = Path("missing.png");
    // The log outlives single tests, so only the entries added after this point are checked.
    const size_t before = KitHeadlessLoadLog().size();
    int cells[4];
    KitLoadImage(a.c_str(), 0);
    KitLoadImage(a.c_str(), 0);
    KitLoadImage(missing.c_str(), 0);
    KitLoadDividedImage(a.c_str(), 4, 2, 2, 2, 2, cells, 0);
    KitLoadDividedImage(a.c_str(), 4, 2, 2, 4, 4, cells, 0);
    const auto& log = KitHeadlessLoadLog();
    ASSERT_EQ(log.size(), before + 5);
    const std::pair<std::string, bool> expected[] = {{a, true}, {a, true}, {missing, false}, {a, true}, {a, false}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log[before + i].Path, expected[i].first) << i;
        EXPECT_EQ(log[before + i].Loaded, expected[i].second) << i;
    }
}

// The two halves are saved, and a save into a folder that does not exist must fail. The saved 640
// x 480 picture, drawn opaque at the screen's centre, covers the whole screen, and its four corner
// samples must match exactly.
TEST_F(KitVideoTest, SavedScreenLoadsBackAsTheSamePicture) {
    KitDrawBox(0, 0, 320, 480, KitGetColor(200, 30, 60), 1);
    KitDrawBox(320, 0, 640, 480, KitGetColor(5, 250, 90), 1);
    ASSERT_TRUE(KitHeadlessSaveScreen(Path("shot.png").c_str()));
    EXPECT_FALSE(KitHeadlessSaveScreen(Path("no/such/folder/shot.png").c_str()));
    KitClearScreen();
    const int handle = KitLoadImage(Path("shot.png").c_str(), 0);
    ASSERT_NE(handle, -1);
    KitDrawImageRotated(320, 240, 1.0, 0.0, handle, 0, 0);
    Grab();
    EXPECT_TRUE(Near(At(0, 0), {200, 30, 60}, 0));
    EXPECT_TRUE(Near(At(319, 479), {200, 30, 60}, 0));
    EXPECT_TRUE(Near(At(320, 0), {5, 250, 90}, 0));
    EXPECT_TRUE(Near(At(639, 479), {5, 250, 90}, 0));
}

// A filled disc of radius 20 reaches distance 20 from its centre and stops before 21. (214, 214),
// about 19.8 away, lies inside. (216, 216), about 22.6 away, lies outside.
TEST_F(KitVideoTest, DiscCoversItsRadiusAndTranslucentShapesMixOnce) {
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitSetBlendMode(1, 128);
    EXPECT_EQ(KitDrawCircle(200, 200, 20, KitGetColor(0, 0, 0), 1, 1), 0);
    // This line is 4 pixels thick and about hypot(100, 80) ≈ 128 pixels long, so about 512 pixels
    // should be mixed. The slack of 60 allows for the line's ends and rounding.
    EXPECT_EQ(KitDrawLine(300, 100, 400, 180, KitGetColor(0, 0, 0), 4), 0);
    Grab();
    const Colour half{127, 127, 127};
    for (auto [x, y] : {std::pair{200, 200}, {220, 200}, {180, 200}, {200, 180}, {200, 220}, {214, 214}})
        EXPECT_TRUE(Near(At(x, y), half)) << x << "," << y;
    for (auto [x, y] : {std::pair{221, 200}, {200, 221}, {216, 216}}) EXPECT_TRUE(Near(At(x, y), White)) << x << "," << y;
    // Along the thick diagonal line every pixel drawn is mixed exactly once.
    int mixed = 0;
    for (int y = 95; y < 190; ++y)
        for (int x = 295; x < 405; ++x) {
            const Colour c = At(x, y);
            // R stays 255 only where nothing was drawn. Every other pixel must be a single half
            // mix; a pixel drawn twice would darken to about 64.
            if (c.R == 255) continue;
            ++mixed;
            ASSERT_TRUE(Near(c, half)) << x << "," << y;
        }
    EXPECT_NEAR(mixed, std::hypot(100, 80) * 4, 60);
}

// Brightness (255, 0, 128) turns the 200 grey into (200, 0, 100), since 200 * 128 / 255 ≈ 100. The
// ring of radius 10 and width 2 covers (110, 100) and (100, 91). The centre and (100, 107), 7
// pixels out, stay black.
TEST_F(KitVideoTest, RingLeavesItsMiddleAndShapesTakeBrightness) {
    KitSetDrawBright(255, 0, 128);
    KitDrawCircle(100, 100, 10, KitGetColor(200, 200, 200), 0, 2);
    KitDrawLine(300, 50, 300, 150, KitGetColor(200, 200, 200), 1);
    Grab();
    EXPECT_TRUE(Near(At(100, 100), Black)) << "ring has no middle";
    EXPECT_TRUE(Near(At(110, 100), {200, 0, 100}));
    EXPECT_TRUE(Near(At(100, 91), {200, 0, 100}));
    EXPECT_TRUE(Near(At(100, 107), Black));
    EXPECT_TRUE(Near(At(300, 100), {200, 0, 100}));
}

TEST_F(KitVideoTest, TextIsFormattedDrawnInItsColourAndTheSameEveryTime) {
    // The format yields "00042 m " followed by two Japanese glyphs.
    ASSERT_EQ(KitDrawFormatString(10, 10, KitGetColor(255, 255, 0), "%05d m %s", 42, "ホシ"), 0);
    Grab();
    const std::vector<uint32_t> first = Screen;
    int lit = 0, litOutside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Colour c = At(x, y);
            if (c.R == 0 && c.G == 0 && c.B == 0) continue;
            // All the text must fall within 160 x 24 pixels from (10, 10).
            const bool inside = x >= 10 && x < 10 + 16 * 10 && y >= 10 && y < 10 + 24;
            (inside ? lit : litOutside)++;
            // Yellow text may vary only in intensity: every lit pixel has equal R and G and no
            // blue, its edges included.
            ASSERT_EQ(c.B, 0) << "yellow text has no blue, " << x << "," << y;
            ASSERT_EQ(c.R, c.G) << x << "," << y;
        }
    EXPECT_GT(lit, 100) << "digits and two Japanese glyphs leave their marks";
    EXPECT_EQ(litOutside, 0);
    // The Japanese glyphs sit right of the "00042 m " read-out.
    int litJapanese = 0;
    // The test places the glyphs at 8 pixels per character of the 8-character read-out, starting
    // at x = 10 + 64, and looks across the next 40 pixels.
    for (int y = 10; y < 34; ++y)
        for (int x = 10 + 8 * 8; x < 10 + 8 * 8 + 40; ++x) litJapanese += At(x, y).R > 0;
    EXPECT_GT(litJapanese, 30);
    KitClearScreen();
    KitDrawFormatString(10, 10, KitGetColor(255, 255, 0), "%05d m %s", 42, "ホシ");
    Grab();
    // Drawing the same text again must give a bit-identical screen.
    EXPECT_EQ(Screen, first);
}

TEST_F(KitVideoTest, FlipHookSeesEachFinishedFrameAndCanEndTheLoop) {
    std::vector<int> seen;
    bool goOn = true;
    // The hook receives the number of each finished frame. Returning false makes that flip return
    // -1.
    KitHeadlessSetFlipHook([&](int finished) {
        seen.push_back(finished);
        return goOn;
    });
    EXPECT_EQ(KitFlipScreen(), 0);
    EXPECT_EQ(KitFlipScreen(), 0);
    goOn = false;
    EXPECT_EQ(KitFlipScreen(), -1);
    // The hook is removed so that later flips in other tests are not ended.
    KitHeadlessSetFlipHook(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    // The frame numbers rise by one per flip.
    EXPECT_EQ(seen[1], seen[0] + 1);
    EXPECT_EQ(seen[2], seen[0] + 2);
}

// The fast blit and SDL's renderer must agree, or a picture would change its look when its
// scale passes 2.0 or it starts to turn.
TEST_F(KitVideoTest, FastPathMatchesTheRenderer) {
    // Alpha 180 is used everywhere except the opaque diagonal and the 4 x 4 blue block in rows
    // 12..15, so both blended and opaque pixels are compared.
    TestPicture picture(16, 16, {30, 200, 120}, 180);
    for (int i = 0; i < 16; ++i) picture.Set(i, i, {250, 40, 90}, 255);
    picture.FillRect(0, 12, 4, 4, {10, 10, 240});
    const int handle = Load(picture, "mix.png");
    // Each draw starts from the same background and applies the same opacity and tint. Only the
    // scale, angle and mirroring vary.
    auto draw = [&](double scale, double angle, int mirrored) {
        KitSetBlendMode(0, 255);
        KitSetDrawBright(255, 255, 255);
        KitDrawBox(0, 0, 640, 480, KitGetColor(90, 60, 200), 1);
        KitSetBlendMode(1, 180);
        KitSetDrawBright(200, 150, 255);
        KitDrawImageRotated(100, 100, scale, angle, handle, 1, mirrored);
        Grab();
        return Screen;
    };
    for (int mirrored : {0, 1}) {
        // Scale 2 at angle 0 takes the blit, while the 2π turn takes the renderer. They must look
        // the same.
        const auto fast = draw(2.0, 0.0, mirrored);
        const auto renderer = draw(2.0, 2 * M_PI, mirrored);
        int far = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            // The shifts pick R, G and B from the screen word. Any channel that differs by more
            // than 3 levels counts.
            for (int shift : {24, 16, 8}) {
                const int a = (fast[i] >> shift) & 0xFF, b = (renderer[i] >> shift) & 0xFF;
                far += std::abs(a - b) > 3;
            }
        }
        EXPECT_EQ(far, 0) << "mirrored " << mirrored;
    }
}

// With noDraw set, loads and draws return what they normally would, a valid handle, 0, or -1 for a
// bad handle, yet the screen stays black. Only EXPECTs follow the restart, so the closing
// RestartKit always runs and puts the default options back.
TEST_F(KitVideoTest, NoDrawAnswersAsUsualButLeavesTheScreenAlone) {
    ASSERT_TRUE(TestPicture(8, 8, Red).Write(Path("r.png")));
    KitHeadlessOptions options;
    options.noDraw = true;
    RestartKit(options);
    const int handle = KitLoadImage(Path("r.png").c_str(), 0);
    EXPECT_NE(handle, -1);
    EXPECT_EQ(KitDrawImageRotated(100, 100, 1.0, 0.0, handle, 1, 0), 0);
    EXPECT_EQ(KitDrawImageRotated(100, 100, 1.0, 0.0, -1, 1, 0), -1);
    EXPECT_EQ(KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1), 0);
    EXPECT_EQ(KitDrawFormatString(0, 0, KitGetColor(255, 255, 255), "%d", 1), 0);
    EXPECT_EQ(KitClearScreen(), 0);
    EXPECT_EQ(KitFlipScreen(), 0);
    Grab();
    EXPECT_EQ(LitCount(), 0);
    RestartKit(KitHeadlessOptions{});
}

TEST_F(KitVideoTest, AudioCaptureWritesOneFrameShareOfSoundPerFlip) {
    const std::string wav = Path("out.wav");
    // Capturing is turned on before the flips; each flip is expected to add one frame's share of
    // sound.
    ASSERT_TRUE(KitHeadlessCaptureAudio(wav.c_str()));
    for (int i = 0; i < 120; ++i) KitFlipScreen();
    // The file is read only after the kit has ended.
    RestartKit(KitHeadlessOptions{});
    std::ifstream in(wav, std::ios::binary);
    std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_GE(bytes.size(), 44u);
    // Reads a little-endian 32-bit value. The top byte is widened to uint32_t before the shift, so
    // that shifting 255 by 24 does not overflow an int.
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size at offset 4 counts everything after its first 8 bytes, and the data size at
    // offset 40 counts everything after the 44-byte header. The sample rate is at offset 24.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(u32(24), static_cast<uint32_t>(KitMixRate()));
    EXPECT_EQ(u32(40), bytes.size() - 44);
    // 120 flips at 60 a second make 2 seconds of 2 channels at 2 bytes each. At a rate of 48000
    // that is 384000 bytes.
    EXPECT_EQ(u32(40), static_cast<uint32_t>(KitMixRate()) * 2 * 4) << "two seconds of 16-bit stereo";
}

// The window driver on SDL's dummy video driver: it opens without a display, and its message
// pump ends the game on a close, also while it waits for the window to become active again.
class KitWindowDriverTest : public ::testing::Test {
protected:
    // The driver is opened after the video driver is chosen, and it must give a renderer and no
    // memory surface.
    void SetUp() override {
        // Asked for by name: the window driver never falls back to it on its own.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Events left over from earlier tests are dropped, so that none of them is taken for this
        // test's own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_TRUE(Driver.Open()) << SDL_GetError();
        ASSERT_NE(Driver.Renderer(), nullptr);
        EXPECT_EQ(Driver.MemorySurface(), nullptr);
    }
    // The event is zeroed first. window.event is set even for SDL_QUIT, where it is simply
    // ignored. SDL_PushEvent may be called from the helper threads below.
    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }
    kit::WindowDriver Driver;
};

TEST_F(KitWindowDriverTest, PresentsFramesAndEndsOnClose) {
    for (int i = 0; i < 3; ++i) {
        // Three quiet frames present and pump normally.
        EXPECT_EQ(Driver.Present(), 0);
        EXPECT_EQ(Driver.ProcessMessages(), 0);
    }
    Push(SDL_QUIT);
    EXPECT_EQ(Driver.ProcessMessages(), -1);
    // After a quit, every later pump reports the end as well.
    EXPECT_EQ(Driver.ProcessMessages(), -1) << "a closed window stays closed";
}

TEST_F(KitWindowDriverTest, InactiveWindowRunsOneMoreFrameThenWaitsUntilActiveOrClosed) {
    // The event that ends the wait comes from another thread a little later; the pump must not
    // come back before it.
    std::atomic<bool> sent{false};
    // The helper thread sleeps 100 ms, sets sent and only then pushes. A pump that returns with
    // sent still false therefore did not wait. The thread holds sent by reference, so it is joined
    // before the test ends.
    auto later = [&](Uint32 type, Uint8 windowEvent) {
        return std::thread([&sent, type, windowEvent] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sent = true;
            Push(type, windowEvent);
        });
    };
    // Clears any loss left by earlier tests before this test's own loss is raised.
    KitTakeFocusLoss();
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Driver.ProcessMessages(), 0) << "the frame after the loss runs, so the game can show its pause";
    EXPECT_TRUE(KitTakeFocusLoss());
    EXPECT_FALSE(KitTakeFocusLoss()) << "a loss is told once";
    std::thread focus = later(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    // This pump must block until the helper's focus-gained event arrives.
    EXPECT_EQ(Driver.ProcessMessages(), 0);
    EXPECT_TRUE(sent) << "returned while the window was inactive";
    focus.join();
    EXPECT_EQ(Driver.ProcessMessages(), 0) << "active again: no waiting";

    sent = false;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // SDL's end-of-poll marker left by the wait
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    // Minimising is handled like a focus loss: this pump returns without waiting.
    EXPECT_EQ(Driver.ProcessMessages(), 0);
    EXPECT_TRUE(KitTakeFocusLoss()) << "minimising counts as a loss";
    std::thread close = later(SDL_QUIT, 0);
    // Now the pump waits while the window is minimised, and a close that arrives during the wait
    // ends it with -1.
    EXPECT_EQ(Driver.ProcessMessages(), -1);
    EXPECT_TRUE(sent);
    close.join();
}

}  // namespace
