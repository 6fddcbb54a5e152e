// The window's picture at any size: as large as its shape allows, whole multiples when close; the
// band of the system keys over it, there for a moment; the window calls harmless where there is no
// window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>

#include "TestKit.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/driver/desktop/WindowDriver.h"
#include "kit/video/LevelBand.h"
#include "kit/video/PictureFit.h"

namespace {

struct FitCase {
    const char* Output;
    int Width, Height;
    SDL_Rect Expected;
};

TEST(KitWindowFit, PictureKeepsItsShapeWithBarsAndTakesWholeMultiplesWhenClose) {
    const FitCase cases[] = {
        {"the picture's own size", 640, 480, {0, 0, 640, 480}},
        {"a whole multiple", 1280, 960, {0, 0, 1280, 960}},
        {"16:10, bars at the sides; 1x would leave it small", 1280, 800, {107, 0, 1066, 800}},
        {"16:9 full HD, 2x with bars all round", 1920, 1080, {320, 60, 1280, 960}},
        {"4:3 but between multiples", 960, 720, {0, 0, 960, 720}},
        {"just over 1x", 700, 500, {30, 10, 640, 480}},
        {"ultra-wide", 2560, 1080, {640, 60, 1280, 960}},
        {"tall", 640, 1000, {0, 260, 640, 480}},
        {"smaller than the picture", 320, 300, {0, 30, 320, 240}},
        {"no output", 0, 0, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        const SDL_Rect place = kit::FitPicture(c.Width, c.Height);
        EXPECT_TRUE(place.x == c.Expected.x && place.y == c.Expected.y && place.w == c.Expected.w &&
                    place.h == c.Expected.h)
            << c.Output << ": " << place.x << "," << place.y << " " << place.w << "x" << place.h;
    }
}

// The band drawn over a grey output, read back: how far the band's middle is from the grey.
struct BandOutput {
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* Renderer = SDL_CreateSoftwareRenderer(Surface);
    ~BandOutput() {
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
    // The darkest pixel across the band's row, 0..255, after drawing at the given time.
    int DarkestInBandRow(const kit::LevelBand& band, uint64_t nowMs) {
        SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(Renderer, 128, 128, 128, 255);
        SDL_RenderClear(Renderer);
        band.Draw(Renderer, SDL_Rect{0, 0, 1280, 960}, nowMs);
        SDL_RenderFlush(Renderer);
        int darkest = 255;
        const auto* row = static_cast<const uint32_t*>(Surface->pixels) + 2 * 16 * Surface->pitch / 4;
        for (int x = 0; x < Surface->w; ++x) darkest = std::min<int>(darkest, row[x] & 0xff);
        return darkest;
    }
};

TEST(KitWindowFit, BandStandsStillThenFadesAndIsGone) {
    BandOutput output;
    kit::LevelBand band;
    EXPECT_EQ(output.DarkestInBandRow(band, 0), 128) << "nothing before anything was shown";
    band.ShowVolume(70, false, 1000);
    const int still = output.DarkestInBandRow(band, 1000 + kit::LevelBand::StillMs - 1);
    const int fading = output.DarkestInBandRow(band, 1000 + kit::LevelBand::StillMs + kit::LevelBand::FadeMs / 2);
    const int gone = output.DarkestInBandRow(band, 1000 + kit::LevelBand::StillMs + kit::LevelBand::FadeMs);
    EXPECT_LT(still, 60) << "the band's dark panel";
    EXPECT_GT(fading, still);
    EXPECT_LT(fading, 128);
    EXPECT_EQ(gone, 128);
    band.ShowWindow(true, 5000);
    EXPECT_LT(output.DarkestInBandRow(band, 5000), 60) << "shown again by the next key";
}

// On SDL's dummy display (1024x768): no whole multiple but 1 fits, and a scale leaves full screen
// for a window of that multiple, reported for the settings.
TEST(KitWindowFit, WindowScaleIsClampedToTheDisplayAndLeavesFullScreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    kit::WindowDriver driver;
    ASSERT_TRUE(driver.Open()) << SDL_GetError();
    EXPECT_EQ(driver.MaxWindowScale(), 1);
    bool fullScreen = false;
    int width = 0, height = 0;
    driver.SetFullScreen(true);
    ASSERT_TRUE(KitGetWindowPlace(&fullScreen, &width, &height));
    EXPECT_TRUE(fullScreen);
    for (int scale : {3, 0}) {
        driver.SetWindowScale(scale);
        ASSERT_TRUE(KitGetWindowPlace(&fullScreen, &width, &height));
        EXPECT_FALSE(fullScreen) << "scale " << scale;
        EXPECT_EQ(width, 640) << "scale " << scale;
        EXPECT_EQ(height, 480) << "scale " << scale;
    }
}

TEST(KitWindowFit, HeadlessKitTakesTheWindowCallsWithoutAWindow) {
    EnsureHeadlessKit();
    KitSetFullScreen(true);
    KitSetWindowScale(3);
    KitSetFullScreen(false);
    EXPECT_EQ(KitMaxWindowScale(), 1);
    EXPECT_FALSE(KitGetWindowPlace(nullptr, nullptr, nullptr)) << "the headless kit has no window to report";
    EXPECT_EQ(KitProcessMessages(), 0);
    EXPECT_EQ(KitFlipScreen(), 0);
}

}  // namespace
