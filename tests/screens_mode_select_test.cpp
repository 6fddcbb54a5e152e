// The menu scene's state machine: the rotating top menu and the normal-mode screen.
#include <gtest/gtest.h>

#include <vector>

#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "scenes/ConfigScreens.h"
#include "scenes/S_ModeSelectClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

// Frame holds the given actions, then runs one Update and one Draw, as the game does each frame.
class ModeSelectTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Scene.Enter();
    }
    void Frame(std::initializer_list<HeldAction> held) {
        HoldActions(held);
        Scene.Update();
        Scene.Draw();
    }
    S_ModeSelectClass Scene;
};

TEST_F(ModeSelectTest, HeldRightTurnsTheMenuOnceEveryFifteenFrames) {
    std::vector<int32_t> cursorAfter;
    // The first frame turns at once and sets the repeat wait, so a held right turns again only at
    // frames 15 and 30.
    for (int frame = 0; frame < 31; ++frame) {
        Frame({{0, ActRight}});
        cursorAfter.push_back(Scene.MenuCursor);
    }
    EXPECT_EQ(cursorAfter[0], 1);
    EXPECT_EQ(cursorAfter[14], 1);
    EXPECT_EQ(cursorAfter[15], 2);
    EXPECT_EQ(cursorAfter[29], 2);
    EXPECT_EQ(cursorAfter[30], 3);
    EXPECT_EQ(Scene.MenuPrev, 2);
}

TEST_F(ModeSelectTest, RightWinsOverLeftAndBothWrapAround) {
    // Right and left in one frame from different players: right is taken and the repeat wait
    // starts at 14 after this update.
    Frame({{0, ActRight}, {1, ActLeft}});
    EXPECT_EQ(Scene.MenuCursor, 1);
    EXPECT_EQ(Scene.MenuPrev, 0);
    EXPECT_EQ(Scene.RepeatWait, 14);

    Scene.MenuCursor = 3;
    // The wait is zeroed by hand so the next press turns at once, to show 3 wrapping to 0 and 0
    // back to 3.
    Scene.RepeatWait = 0;
    Frame({{0, ActRight}});
    EXPECT_EQ(Scene.MenuCursor, 0);
    EXPECT_EQ(Scene.MenuPrev, 3);

    Scene.RepeatWait = 0;
    Frame({{0, ActLeft}});
    EXPECT_EQ(Scene.MenuCursor, 3);
    EXPECT_EQ(Scene.MenuPrev, 0);
}

TEST_F(ModeSelectTest, JumpOpensTheItemInFront) {
    struct Case {
        int32_t Cursor;
        int32_t State;
        int32_t CursorAfter;
    };
    for (const Case& c : std::vector<Case>{{0, StateNormalMode, 0},
                                           {1, StateCooperation, 1},
                                           {2, StatePadConfig, 2},
                                           {3, StateChallenge, 0}}) {
        Scene.Enter();
        Scene.MenuCursor = c.Cursor;
        // No action from the previous case is still held, so player 3's jump is a fresh press.
        HoldActions({});
        Frame({{2, ActJump}});
        EXPECT_EQ(Scene.ModeState, c.State) << "item " << c.Cursor;
        EXPECT_EQ(Scene.MenuCursor, c.CursorAfter) << "item " << c.Cursor;
        EXPECT_EQ(NextScene, -1);
    }
}

TEST_F(ModeSelectTest, JumpAndSpecialInOneFrameOpenTheItemAndStillLeaveForTheTitle) {
    Scene.MenuCursor = 2;
    Frame({{0, ActJump}, {1, ActSpecial}});
    EXPECT_EQ(Scene.ModeState, StatePadConfig);
    EXPECT_EQ(NextScene, SceneReturn);
    // The cursor is back at 0 once SceneReturn is asked for.
    EXPECT_EQ(Scene.MenuCursor, 0);
}

TEST_F(ModeSelectTest, OnlyAFreshPressConfirms) {
    // Player 1 holds jump from before; player 2's press is hidden behind the larger counter.
    Frame({{0, ActJump}});
    // The first jump opened item 0, the normal-mode screen, so the state is put back by hand.
    Scene.ModeState = StateTopMenu;
    Frame({{0, ActJump}, {1, ActJump}});
    EXPECT_EQ(Scene.ModeState, StateTopMenu);
}

TEST_F(ModeSelectTest, NormalModeChoosesWithoutWrapAndStartsTheRun) {
    Scene.ModeState = StateNormalMode;
    // Normal mode has only choices 0 and 1 and does not wrap; a refused left does not start a
    // repeat wait.
    Frame({{0, ActLeft}});
    EXPECT_EQ(Scene.NormalChoice, 0) << "left on one player does nothing";
    EXPECT_EQ(Scene.RepeatWait, 0);
    Frame({{0, ActRight}});
    EXPECT_EQ(Scene.NormalChoice, 1);
    EXPECT_EQ(Scene.NormalPrev, 0);
    for (int frame = 0; frame < 20; ++frame) Frame({{0, ActRight}});
    EXPECT_EQ(Scene.NormalChoice, 1) << "right on two players does nothing";

    // Any player's jump starts the run: choice 1 gives GameMode 1, and the scene is pushed, not
    // replaced.
    Frame({{3, ActJump}});
    EXPECT_EQ(GameMode, 1);
    EXPECT_EQ(NextScene, SceneMainGame);
    EXPECT_EQ(ReplaceScene, 0);
    EXPECT_EQ(Scene.ModeState, StateNormalMode) << "the same screen comes back after the run";

    NextScene = -1;
    // An empty frame releases the held jump before special is pressed.
    Frame({});
    Frame({{0, ActSpecial}});
    EXPECT_EQ(Scene.ModeState, StateTopMenu);
    EXPECT_EQ(NextScene, -1);
}

TEST_F(ModeSelectTest, EnterStartsOverButKeepsTheModeAndTheBindingEdit) {
    Scene.MenuCursor = 2;
    Scene.ModeState = StateCooperation;
    Scene.NormalChoice = 1;
    Scene.CoopChoice[2] = 3;
    Scene.CoopWait[2] = 7;
    GameMode = 1030;
    InputState.ConfigColumn = 1;
    InputState.ConfigRow = 2;
    Scene.Enter();
    // Enter resets the cursor, the state and every choice and wait, but leaves GameMode and the
    // binding edit in InputState.
    EXPECT_EQ(Scene.MenuCursor, 0);
    EXPECT_EQ(Scene.ModeState, StateTopMenu);
    EXPECT_EQ(Scene.NormalChoice, 0);
    EXPECT_EQ(Scene.CoopChoice[2], 0);
    EXPECT_EQ(Scene.CoopWait[2], 0);
    EXPECT_EQ(GameMode, 1030);
    EXPECT_EQ(InputState.ConfigColumn, 1);
    EXPECT_EQ(InputState.ConfigRow, 2);
}

TEST(MenuEase, RunsFromZeroToOneAndSlowsDown) {
    EXPECT_DOUBLE_EQ(MenuEase(15), 0.0);
    EXPECT_DOUBLE_EQ(MenuEase(0), 1.0);
    double previousStep = 1.0;
    // Each step from wait + 1 down to wait is positive and no larger than the step before it, so
    // the ease slows as the wait reaches 0.
    for (int wait = 14; wait >= 0; --wait) {
        const double step = MenuEase(wait) - MenuEase(wait + 1);
        EXPECT_GT(step, 0.0);
        EXPECT_LE(step, previousStep);
        previousStep = step;
    }
}

}  // namespace
