// The binding screens: capture before select, release after the last row, leaving only when idle,
// and the release of an edit that another screen left beyond this screen's rows.
#include <gtest/gtest.h>

#include <vector>

#include "frame/SceneClass.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "scenes/ConfigScreens.h"
#include "scenes/S_ModeSelectClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

constexpr int KeyA = 0x1E, KeyS = 0x1F, KeyEscape = 0x01, KeyQ = 0x10, KeyW = 0x11, Key3 = 0x04;
constexpr int SlotJump = 0;  // the default joypad jump slot

class ConfigTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InputState.JoypadCount = PlayerCount;
    }
    int32_t PadFrame(std::initializer_list<HeldPadSlot> slots, std::initializer_list<int> keys = {}) {
        HoldRaw(keys, slots);
        return UpdatePadConfig();
    }
    int32_t KeyFrame(std::initializer_list<int> keys) {
        HoldRaw(keys, {});
        return UpdateKeyConfig();
    }
};

TEST_F(ConfigTest, APadColumnIsSelectedByItsJumpAndFilledTopToBottom) {
    EXPECT_EQ(PadFrame({{1, SlotJump}}), 0);
    EXPECT_EQ(InputState.ConfigColumn, 1);
    EXPECT_EQ(InputState.ConfigRow, 0);
    EXPECT_EQ(PadFrame({{1, SlotJump}}), 0) << "the selecting press is already held: nothing stored";
    EXPECT_EQ(InputState.ConfigRow, 0);

    for (int slot : {4, 5, 6}) {
        PadFrame({});
        PadFrame({{1, slot}});
    }
    EXPECT_EQ(InputState.PadBinding[1][ActJump], 4);
    EXPECT_EQ(InputState.PadBinding[1][ActSpecial], 5);
    EXPECT_EQ(InputState.PadBinding[1][ActChange], 6);
    EXPECT_EQ(InputState.ConfigColumn, ConfigIdle);
    EXPECT_EQ(InputState.ConfigRow, 0);
    EXPECT_EQ(InputState.PadBinding[0][ActJump], SlotJump) << "other players keep their bindings";
}

TEST_F(ConfigTest, CaptureTakesOnlyButtonsAndTheLowestSlotOfAFrame) {
    InputState.ConfigColumn = 0;
    PadFrame({{0, 8}, {0, 10}, {0, 13}});
    EXPECT_EQ(InputState.ConfigRow, 0) << "buttons 9, 10 and the directions are ignored";
    PadFrame({});
    PadFrame({{0, 6}, {0, 2}});
    EXPECT_EQ(InputState.PadBinding[0][ActJump], 2);
    EXPECT_EQ(InputState.ConfigRow, 1);
    PadFrame({{0, 6}, {0, 2}});
    EXPECT_EQ(InputState.ConfigRow, 1) << "held buttons are not presses";
    PadFrame({{2, 3}});
    EXPECT_EQ(InputState.ConfigRow, 1) << "another pad's press is not captured";
}

TEST_F(ConfigTest, WhileEditingSpecialIsStoredAndDoesNotLeave) {
    InputState.ConfigColumn = 0;
    InputState.ConfigRow = 1;
    // Player 1's special: its joypad button (slot 1) and its keyboard key S.
    EXPECT_EQ(PadFrame({{0, 1}}, {KeyS}), 0);
    EXPECT_EQ(InputState.PadBinding[0][ActSpecial], 1);
    EXPECT_EQ(InputState.ConfigRow, 2);
    EXPECT_EQ(PadFrame({}, {KeyA}), 0) << "the keyboard jump key does not open the keyboard screen";
}

TEST_F(ConfigTest, StoringThePadsOwnJumpInTheLastRowReleasesAndReselectsAtOnce) {
    InputState.ConfigColumn = 2;
    InputState.ConfigRow = 2;
    EXPECT_EQ(PadFrame({{2, SlotJump}}), 0);
    EXPECT_EQ(InputState.PadBinding[2][ActChange], SlotJump);
    EXPECT_EQ(InputState.ConfigColumn, 2);
    EXPECT_EQ(InputState.ConfigRow, 0);
}

TEST_F(ConfigTest, TheLowestPadWinsTheSelection) {
    PadFrame({{3, SlotJump}, {2, SlotJump}});
    EXPECT_EQ(InputState.ConfigColumn, 2);
}

TEST_F(ConfigTest, IdlePadScreenOpensTheKeyboardScreenOrLeaves) {
    EXPECT_EQ(PadFrame({}, {Key3}), 1) << "player 3's keyboard jump";
    PadFrame({});
    EXPECT_EQ(PadFrame({}, {KeyS}), -1);
    EXPECT_EQ(PadFrame({}, {KeyS}), 0) << "special held, not pressed";
}

TEST_F(ConfigTest, KeyboardScreenCapturesAnyKeyForSevenRows) {
    EXPECT_EQ(KeyFrame({KeyA}), 0);
    ASSERT_EQ(InputState.ConfigColumn, 0);
    // Escape and keys bound to other players can be taken too.
    const std::vector<int> keys = {KeyA, KeyEscape, KeyS, KeyQ, KeyW, 0xC8, 0x2C};
    for (int key : keys) {
        KeyFrame({});
        EXPECT_EQ(KeyFrame({key, 0xFF}), 0) << "the lower scan code of a frame is taken";
    }
    for (int r = 0; r < 7; ++r) EXPECT_EQ(InputState.KeyBinding[0][r], keys[r]) << r;
    EXPECT_EQ(InputState.ConfigColumn, ConfigIdle);
    EXPECT_EQ(InputState.ConfigRow, 0);
}

TEST_F(ConfigTest, KeyboardScreenLeavesOnlyWhenIdle) {
    InputState.ConfigColumn = 3;
    InputState.ConfigRow = 1;
    EXPECT_EQ(KeyFrame({KeyS}), 0);
    EXPECT_EQ(InputState.KeyBinding[3][ActSpecial], KeyS);
    KeyFrame({});
    InputState.ConfigColumn = ConfigIdle;
    InputState.ConfigRow = 0;
    EXPECT_EQ(KeyFrame({KeyS}), -1);
}

// Escape in the middle of a keyboard edit, past the joypad rows, used to lock the joypad screen:
// its row never reached the end and special could never leave.
TEST_F(ConfigTest, AnEditBeyondThePadRowsIsReleasedWhenThePadScreenOpens) {
    S_ModeSelectClass scene;
    scene.Enter();
    InputState.ConfigColumn = 1;
    InputState.ConfigRow = 4;
    scene.MenuCursor = 2;
    HoldActions({{0, ActJump}});
    scene.Update();
    ASSERT_EQ(scene.ModeState, StatePadConfig);
    EXPECT_EQ(InputState.ConfigColumn, ConfigIdle);
    EXPECT_EQ(InputState.ConfigRow, 0);

    HoldRaw({KeyS}, {});
    scene.Update();
    EXPECT_EQ(scene.ModeState, StateTopMenu);
}

TEST_F(ConfigTest, AnEditWithinThePadRowsGoesOnWhenThePadScreenOpens) {
    InputState.ConfigColumn = 1;
    InputState.ConfigRow = 2;
    OpenConfigScreen(PadConfigRows());
    EXPECT_EQ(InputState.ConfigColumn, 1);
    EXPECT_EQ(InputState.ConfigRow, 2);
    PadFrame({{1, 7}});
    EXPECT_EQ(InputState.PadBinding[1][ActChange], 7);
    EXPECT_EQ(InputState.ConfigColumn, ConfigIdle);
}

// Red + green + blue of an RGBA8888 pixel.
uint32_t Brightness(uint32_t pixel) { return (pixel >> 24 & 0xFF) + (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF); }

// Only the pad of the column can fill it: once that pad is unplugged the edit is released with
// the rows it had, so special leaves again and the pads still attached go on as before.
TEST_F(ConfigTest, AColumnWhosePadIsUnpluggedMidEditIsReleased) {
    struct Case {
        int32_t Column;
        int32_t PadsLeft;
        bool Released;
    };
    for (const Case& c : {Case{2, 2, true}, Case{0, 0, true}, Case{3, 3, true}, Case{1, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.Column << ", pads left " << c.PadsLeft);
        ResetInputState();
        InputState.JoypadCount = PlayerCount;
        PadFrame({{c.Column, SlotJump}});
        PadFrame({});
        PadFrame({{c.Column, 5}});
        ASSERT_EQ(InputState.ConfigRow, 1);
        InputState.JoypadCount = c.PadsLeft;
        PadFrame({});
        EXPECT_EQ(InputState.ConfigColumn, c.Released ? ConfigIdle : c.Column);
        EXPECT_EQ(InputState.ConfigRow, c.Released ? 0 : 1);
        EXPECT_EQ(InputState.PadBinding[c.Column][ActJump], 5) << "the row already filled is kept";
        EXPECT_EQ(PadFrame({}, {KeyS}), c.Released ? -1 : 0);
    }
}

// Columns of players without a joypad are dimmed everywhere on the joypad screen, but on the
// keyboard screen only in their white row boxes.
TEST_F(ConfigTest, ColumnsWithoutAJoypadAreDimmed) {
    struct Case {
        void (*Draw)();
        bool HeaderDimmed;
    };
    for (const Case& c : std::vector<Case>{{DrawPadConfig, true}, {DrawKeyConfig, false}}) {
        InputState.JoypadCount = 1;
        KitClearScreen();
        c.Draw();
        const std::vector<uint32_t> screen = KitHeadlessReadScreen();
        auto at = [&](int x, int y) { return Brightness(screen[y * 640 + x]); };
        const int headerY = 160, rowY = 210, column0X = 235, column1X = 342;  // clear of texts
        EXPECT_GT(at(column0X, headerY), 0u);
        EXPECT_GT(at(column0X, rowY), at(column1X, rowY)) << "row boxes";
        if (c.HeaderDimmed) {
            EXPECT_GT(at(column0X, headerY), at(column1X, headerY));
        } else {
            EXPECT_EQ(at(column0X, headerY), at(column1X, headerY));
        }
    }
}

}  // namespace
