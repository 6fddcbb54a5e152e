// The challenge list: moves on the grid, starting a challenge, recording clears in the progress
// file, and the special picture on the first clear of challenge 8.
#include <gtest/gtest.h>

#include <vector>

#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "scenes/ChallengeScreen.h"
#include "scenes/S_ModeSelectClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

class ChallengeTest : public GameTest {
protected:
    // Enter runs first and the list state and cursor are set after it; the progress-file tests
    // read ChallengeCleared right after this call, with no frame in between.
    void OpenList() {
        Scene.Enter();
        Scene.ModeState = StateChallenge;
        Scene.MenuCursor = 0;
    }
    // One frame: the given actions are held, then the scene updates once; an empty list holds
    // nothing.
    void Frame(std::initializer_list<HeldAction> held) {
        HoldActions(held);
        Scene.Update();
    }
    S_ModeSelectClass Scene;
};

TEST(ChallengeGrid, MovesWrapInsideTheRowAndSwitchRows) {
    struct Case {
        int32_t From;
        int32_t Action;
        int32_t To;
    };
    // The grid is two rows of five, 0-4 over 5-9: up and down switch rows (3 and 8 trade places),
    // while left and right wrap inside a row (4 right gives 0, 5 left gives 9).
    for (const Case& c : std::vector<Case>{{3, ActDown, 8}, {8, ActDown, 3}, {3, ActUp, 8}, {8, ActUp, 3},
                                           {4, ActRight, 0}, {9, ActRight, 5}, {5, ActLeft, 9}, {0, ActLeft, 4},
                                           {2, ActRight, 3}, {7, ActLeft, 6}}) {
        EXPECT_EQ(MoveChallengeCursor(c.From, c.Action), c.To) << c.From << " action " << c.Action;
    }
}

TEST_F(ChallengeTest, HeldDownSwitchesRowsEveryFifteenFramesAndJumpStartsTheSelectedOne) {
    OpenList();
    Scene.MenuCursor = 3;
    std::vector<int32_t> cursor;
    // With down held, frame 0 moves 3 to 8 at once, frames 1 to 14 stay on 8, and frame 15 moves
    // back to 3: a fifteen-frame repeat.
    for (int frame = 0; frame < 16; ++frame) {
        Frame({{1, ActDown}});
        cursor.push_back(Scene.MenuCursor);
    }
    EXPECT_EQ(cursor[0], 8);
    EXPECT_EQ(cursor[14], 8);
    EXPECT_EQ(cursor[15], 3);

    // The empty frame lets go of down before jump is pressed; jump on cursor 3 then starts mode
    // 10003, which is 10000 plus the index.
    Frame({});
    Frame({{0, ActJump}});
    EXPECT_EQ(GameMode, 10003);
    EXPECT_EQ(NextScene, SceneMainGame);
    EXPECT_EQ(Scene.ModeState, StateChallenge);

    // With NextScene reset, special is shown to go back to the top menu, where the cursor points
    // at the challenge item.
    NextScene = -1;
    Frame({{2, ActSpecial}});
    EXPECT_EQ(Scene.ModeState, StateTopMenu);
    EXPECT_EQ(Scene.MenuCursor, 3) << "the challenge item is in front again";
}

TEST_F(ChallengeTest, ProgressFileIsReadAsFlagsWhereAnyNonZeroNumberMeansCleared) {
    WriteText(ChallengeProgressPath, "2\n-1\r\n0\n1\nabc\n1\n");
    OpenList();
    const std::vector<int> expected = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < ChallengeCount; ++k) EXPECT_EQ(Scene.ChallengeCleared[k], expected[k]) << k;
}

TEST_F(ChallengeTest, AClearIsRecordedOnceTheListRunsAgainAndSavedAsOnesAndZeros) {
    WriteText(ChallengeProgressPath, "2\n");
    OpenList();
    // A negative mode reports a clear: the update turns it positive, sets flag 3 and rewrites all
    // ten flags, so the 2 at index 0 is saved as 1.
    GameMode = -10003;
    Frame({{0, ActJump}});  // the clear takes the whole frame, even with jump pressed
    EXPECT_EQ(GameMode, 10003);
    EXPECT_EQ(NextScene, -1);
    EXPECT_EQ(Scene.ChallengeCleared[3], 1);
    EXPECT_EQ(ReadText(ChallengeProgressPath), "1\n0\n0\n1\n0\n0\n0\n0\n0\n0\n");
}

TEST_F(ChallengeTest, AGameOverInAChallengeRecordsNothing) {
    OpenList();
    // A positive mode on return means the challenge was not cleared.
    GameMode = 10002;
    Frame({});
    EXPECT_EQ(Scene.ChallengeCleared[2], 0);
    EXPECT_FALSE(FileExists(ChallengeProgressPath));
}

TEST_F(ChallengeTest, OnlyTheFirstClearOfChallengeEightShowsTheSpecialPicture) {
    OpenList();
    // No flag is set yet for 8, so this clear asks for the special scene.
    GameMode = -10008;
    Frame({});
    EXPECT_EQ(NextScene, SceneGameClearRinne);
    EXPECT_EQ(GameMode, 10008);
    EXPECT_EQ(ReadText(ChallengeProgressPath), "0\n0\n0\n0\n0\n0\n0\n0\n1\n0\n");

    NextScene = -1;
    // Flag 8 now comes back from the file, so the same clear leaves NextScene at -1.
    OpenList();  // a later visit reads the flag back from the file
    GameMode = -10008;
    Frame({});
    EXPECT_EQ(NextScene, -1);
    EXPECT_EQ(ReadText(ChallengeProgressPath), "0\n0\n0\n0\n0\n0\n0\n0\n1\n0\n");
}

TEST_F(ChallengeTest, AClearThatCannotBeSavedIsStillKeptForTheVisit) {
    // With data a plain file the save cannot happen, yet the flag is set for this visit.
    WriteText("data", "a file where the folder should be");
    OpenList();
    GameMode = -10001;
    Frame({});
    EXPECT_EQ(Scene.ChallengeCleared[1], 1);
    EXPECT_EQ(ReadText("data"), "a file where the folder should be");
}

// The headless screen is row-major, 640 pixels wide.
uint32_t PixelAt(const std::vector<uint32_t>& screen, int x, int y) { return screen[y * 640 + x]; }

// The red disc behind the selected icon is drawn without any picture, so it shows whether the
// list was drawn at all.
TEST_F(ChallengeTest, TheFrameThatAsksForTheSpecialPictureDrawsNothing) {
    OpenList();
    Scene.MenuCursor = 0;
    KitClearScreen();
    Scene.Draw();
    const uint32_t withDisc = PixelAt(KitHeadlessReadScreen(), 150, 330);

    // After this frame Draw must leave the disc pixel as a cleared screen has it.
    GameMode = -10008;
    Frame({});
    ASSERT_EQ(NextScene, SceneGameClearRinne);
    KitClearScreen();
    Scene.Draw();
    const uint32_t blank = PixelAt(KitHeadlessReadScreen(), 150, 330);
    EXPECT_NE(withDisc, blank);
    KitClearScreen();
    const uint32_t cleared = PixelAt(KitHeadlessReadScreen(), 150, 330);
    EXPECT_EQ(blank, cleared);
}

}  // namespace
