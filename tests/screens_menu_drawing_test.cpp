// What the menus put on the screen: the top menu's places, sizes and brightness at rest and in the
// first frame of a turn, and the arrow of the normal-mode screen hiding after a change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"
#include "scenes/S_ModeSelectClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

class MenuDrawingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // One flat colour per item, so that the pixel at a place tells the item and its brightness.
        const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        for (int i = 0; i < 4; ++i) WritePng(Data::MenuCards[i], 40, 20, [&](int, int) { return colours[i]; });
        // The arrow's left half yellow, right half cyan, so a mirrored arrow is told apart.
        WritePng(Data::MenuArrow, 20, 10, [](int x, int) { return x < 10 ? 0xFFFF00u : 0x00FFFFu; });
        Scene.Enter();
    }
    std::vector<uint32_t> Frame(std::initializer_list<HeldAction> held) {
        HoldActions(held);
        Scene.Update();
        KitClearScreen();
        Scene.Draw();
        return KitHeadlessReadScreen();
    }
    S_ModeSelectClass Scene;
};

// Each channel within one step of the expected value (the kit may round the brightness product).
void ExpectColour(uint32_t seen, uint32_t expected, const char* where) {
    for (int shift : {16, 8, 0}) {
        EXPECT_LE(std::abs(int(seen >> shift & 0xFF) - int(expected >> shift & 0xFF)), 1)
            << where << ": seen " << std::hex << seen << ", expected " << expected;
    }
}

struct Spot {
    int X, Y;
    uint32_t Colour;
    const char* Where;
};

TEST_F(MenuDrawingTest, TopMenuItemsSitOnTheEllipseWithTheirBrightness) {
    const std::vector<uint32_t> rest = Frame({});
    for (const Spot& s : std::vector<Spot>{{320, 240, 0xFF0000, "front: item 0"},
                                           {160, 190, 0x007800, "left: item 1 at 120"},
                                           {480, 190, 0x787878, "right: item 3 at 120"},
                                           {320, 140, 0x00003C, "back: item 2 at 60"}}) {
        ExpectColour(ScreenColourAt(rest, s.X, s.Y), s.Colour, s.Where);
    }

    // Right: the left item comes to the front. First frame of the turn, ease 0.18696.
    const std::vector<uint32_t> turning = Frame({{0, ActRight}});
    for (const Spot& s : std::vector<Spot>{{366, 237, 0xE60000, "old front on its way right"},
                                           {167, 204, 0x009100, "left item on its way to the front"},
                                           {274, 143, 0x000047, "back item on its way left"},
                                           {473, 176, 0x6D6D6D, "right item on its way back"}}) {
        ExpectColour(ScreenColourAt(turning, s.X, s.Y), s.Colour, s.Where);
    }
}

TEST_F(MenuDrawingTest, TheArrowHidesDuringAChangeAndSixtyFramesAfter) {
    Scene.ModeState = StateNormalMode;
    ArrowBlink = 0;
    ExpectColour(ScreenColourAt(Frame({}), 460, 240), 0xFFFF00, "arrow right of one player, not mirrored");

    int hiddenFrames = 0;
    std::vector<uint32_t> screen = Frame({{0, ActRight}});
    while (ScreenColourAt(screen, 160, 240) == 0 && hiddenFrames < 200) {
        ++hiddenFrames;
        screen = Frame({});
    }
    EXPECT_EQ(hiddenFrames, 14 + 60);
    ExpectColour(ScreenColourAt(screen, 160, 240), 0x00FFFF, "arrow left of two players, mirrored");
}

}  // namespace
