// Hold counters and bindings: what the scenes and characters read every frame.
#include <gtest/gtest.h>

#include "TestKit.h"
#include "game/GameState.h"
#include "input/FrameInput.h"
#include "input/InputState.h"
#include "kit/KitHeadless.h"

namespace {

constexpr int KeyA = 0x1E, KeyPeriod = 0x34, Key3 = 0x04, KeyS = 0x1F;
constexpr int PadButton2Bit = 5;  // slot 0, the default jump button

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureHeadlessKit();
        ResetGameState();
        for (int k = 0; k < 256; ++k) KitHeadlessSetKey(k, false);
        for (int pad = 1; pad <= 4; ++pad)
            for (int bit = 0; bit < 28; ++bit) KitHeadlessSetPadBit(pad, bit, false);
    }
    static void Frame() {
        SampleKeyboard();
        SamplePads();
        UpdateActions();
    }
};

TEST_F(InputTest, KeyCountsFramesAndDropsToZeroOnRelease) {
    KitHeadlessSetKey(KeyA, true);
    for (int expected = 1; expected <= 3; ++expected) {
        Frame();
        EXPECT_EQ(InputState.KeyHold[KeyA], expected);
        EXPECT_EQ(InputState.ActionHold[0][ActJump], expected);
    }
    KitHeadlessSetKey(KeyA, false);
    Frame();
    EXPECT_EQ(InputState.KeyHold[KeyA], 0);
    EXPECT_EQ(InputState.ActionHold[0][ActJump], 0);
}

TEST_F(InputTest, KeyAndButtonOfOneActionCountAsOneHold) {
    KitHeadlessSetPadBit(1, PadButton2Bit, true);
    Frame();
    Frame();
    KitHeadlessSetKey(KeyA, true);  // pressing the key too is no new press
    Frame();
    EXPECT_EQ(InputState.ActionHold[0][ActJump], 3);
    KitHeadlessSetPadBit(1, PadButton2Bit, false);  // letting go of one keeps it held
    Frame();
    EXPECT_EQ(InputState.ActionHold[0][ActJump], 4);
    EXPECT_EQ(InputState.PadHold[0][0], 0);
}

TEST_F(InputTest, AnyPlayerActionHidesAPressBehindAnotherPlayersHold) {
    KitHeadlessSetKey(KeyA, true);
    Frame();
    Frame();
    KitHeadlessSetKey(KeyPeriod, true);
    Frame();
    EXPECT_EQ(InputState.ActionHold[1][ActJump], 1);
    EXPECT_EQ(AnyPlayerAction(ActJump), 3);
}

TEST_F(InputTest, PlayersWithoutPadsOnlyHaveTheirKeys) {
    KitHeadlessSetKey(Key3, true);
    KitHeadlessSetKey(KeyS, true);
    Frame();
    EXPECT_EQ(InputState.ActionHold[2][ActJump], 1);
    EXPECT_EQ(InputState.ActionHold[2][ActSpecial], 0);  // player 3 has no special key
    EXPECT_EQ(InputState.ActionHold[0][ActSpecial], 1);
}

TEST_F(InputTest, PadSlotsFollowTheirBitsAndPlayerPUsesPadP) {
    KitHeadlessSetPadBit(3, 4, true);  // button 1 = slot 3 = change
    KitHeadlessSetPadBit(3, 2, true);  // right on the stick = slot 12
    Frame();
    EXPECT_EQ(InputState.PadHold[2][3], 1);
    EXPECT_EQ(InputState.PadHold[2][12], 1);
    EXPECT_EQ(InputState.ActionHold[2][ActChange], 1);
    EXPECT_EQ(InputState.ActionHold[2][ActRight], 1);
    EXPECT_EQ(InputState.ActionHold[0][ActChange], 0);
    EXPECT_GE(InputState.JoypadCount, 3);
}

TEST_F(InputTest, TwoPlayersBoundToOneKeyBothSeeIt) {
    InputState.KeyBinding[1][ActJump] = KeyA;
    KitHeadlessSetKey(KeyA, true);
    Frame();
    EXPECT_EQ(InputState.ActionHold[0][ActJump], 1);
    EXPECT_EQ(InputState.ActionHold[1][ActJump], 1);
}

// A session hands the run bits instead of devices: each player's own column of the devices,
// counted into the same counters as local play counts them.
TEST_F(InputTest, DeviceBitsAreEachPlayersOwnColumnInItsOwnByte) {
    KitHeadlessSetKey(KeyA, true);               // player 1's jump
    KitHeadlessSetKey(KeyS, true);               // player 1's special
    KitHeadlessSetPadBit(3, 4, true);            // pad 3's change: player 3's
    InputState.PadBinding[1][ActLeft] = 99;      // a binding to no slot holds nothing
    InputState.KeyBinding[3][ActSpecial] = 300;  // nor one to no key
    Frame();
    EXPECT_EQ(DevicePlayerBits(0), 1u << ActJump | 1u << ActSpecial);
    EXPECT_EQ(DevicePlayerBits(1), 0u);
    EXPECT_EQ(DevicePlayerBits(2), 1u << ActChange);
    EXPECT_EQ(DevicePlayerBits(3), 0u);
    EXPECT_EQ(DeviceInput(), (1u << ActJump | 1u << ActSpecial) | (1u << ActChange) << 16);
}

TEST_F(InputTest, CountedBitsAddOneWhileHeldAndDropToZeroWhenReleased) {
    const FrameInput jump = WithPlayerBits(0, 0, 1u << ActJump);
    const FrameInput jumpAndRight = WithPlayerBits(jump, 3, 1u << ActRight);
    // Bit 7 of a player's byte is no action and must not spill into the next player's.
    for (FrameInput input : {jump, jumpAndRight, jumpAndRight | 0x80u, jump}) CountActionHolds(input);
    EXPECT_EQ(InputState.ActionHold[0][ActJump], 4);
    EXPECT_EQ(InputState.ActionHold[3][ActRight], 0);
    EXPECT_EQ(InputState.ActionHold[1][ActJump], 0);
    CountActionHolds(WithPlayerBits(0, 3, 1u << ActRight));
    EXPECT_EQ(InputState.ActionHold[0][ActJump], 0);
    EXPECT_EQ(InputState.ActionHold[3][ActRight], 1);
}

TEST(InputDefaults, BindingsAndConfigurationStartValues) {
    ResetInputState();
    EXPECT_EQ(InputState.KeyBinding[0][ActLeft], 0x22);
    EXPECT_EQ(InputState.KeyBinding[1][ActUp], 0xC8);
    EXPECT_EQ(InputState.KeyBinding[3][ActJump], 0x05);
    EXPECT_EQ(InputState.KeyBinding[3][ActSpecial], -1);
    EXPECT_EQ(InputState.PadBinding[2][ActChange], 3);
    EXPECT_EQ(InputState.ConfigColumn, 4);
    EXPECT_EQ(InputState.ConfigRowCount, 3);
}

}  // namespace
