// The window's picture at any size: as large as its shape allows, whole multiples when close; the
// window calls harmless where there is no window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "TestKit.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/driver/WindowDriver.h"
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
