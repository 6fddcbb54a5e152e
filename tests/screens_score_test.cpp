// The score table scene: which file it shows, how scores become digits, and who may leave.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"
#include "scenes/S_ScoreClass.h"
#include "game_support.h"

namespace {

using namespace game_test;

// Each test gets a fresh fixture, so Scene starts unentered and every test below calls Enter
// itself.
class ScoreSceneTest : public GameTest {
protected:
    S_ScoreClass Scene;
};

// Place 0 is the units digit. Only the low five digits are kept: 123456 gives 6,5,4,3,2, and
// 2147483647 gives 7,4,6,3,8. Any negative score, INT_MIN included, reads as all zeros.
TEST(ScoreDigits, FiveDigitsWithLeadingZerosAndNothingNegative) {
    struct Case {
        int32_t Score;
        std::vector<int32_t> Digits;  // units first
    };
    for (const Case& c : std::vector<Case>{{305, {5, 0, 3, 0, 0}},
                                           {0, {0, 0, 0, 0, 0}},
                                           {99999, {9, 9, 9, 9, 9}},
                                           {123456, {6, 5, 4, 3, 2}},
                                           {INT_MAX, {7, 4, 6, 3, 8}},
                                           {-305, {0, 0, 0, 0, 0}},
                                           {INT_MIN, {0, 0, 0, 0, 0}}}) {
        for (int32_t j = 0; j < 5; ++j) EXPECT_EQ(ScoreDigit(c.Score, j), c.Digits[j]) << c.Score << " place " << j;
    }
}

// Each file holds five scores, one per line, then the rank of the newest entry. The three files
// differ, so First shows which file Enter read. The case 10005 expects the shared table, as mode 2
// does.
TEST_F(ScoreSceneTest, ShowsTheTableOfTheModeJustPlayed) {
    WriteText(Data::OnePlayerScores, "10\n9\n8\n7\n6\n0 ");
    WriteText(Data::TwoPlayerScores, "20\n19\n18\n17\n16\n1 ");
    WriteText(Data::SharedScores, "30\n29\n28\n27\n26\n2 ");
    struct Case {
        int32_t Mode;
        int32_t First;
        int32_t Rank;
    };
    // Each case gives the mode, the expected top score and the expected newest rank.
    for (const Case& c : std::vector<Case>{{0, 10, 0}, {1, 20, 1}, {2, 30, 2}, {10005, 30, 2}}) {
        GameMode = c.Mode;
        Scene.Enter();
        EXPECT_EQ(Scene.ScoreTable[0], c.First) << c.Mode;
        // Each file counts down by one, so row 4 is First - 4, for example 30 - 4 = 26 for the
        // shared file.
        EXPECT_EQ(Scene.ScoreTable[4], c.First - 4) << c.Mode;
        EXPECT_EQ(Scene.NewestRank, c.Rank) << c.Mode;
        // Draw runs on every table, but this test checks no pixels.
        Scene.Draw();
    }
}

// In "10\n-9\nabc\n", -9 stays negative in the table, "abc" becomes 0, rows past the end are 0,
// and the missing sixth line gives rank 5, which lies beyond rows 0 to 4.
TEST_F(ScoreSceneTest, UnreadableNumbersAreZeroAndAMissingRankMarksNoRow) {
    WriteText(Data::OnePlayerScores, "10\n-9\nabc\n");
    GameMode = 0;
    Scene.Enter();
    EXPECT_EQ(Scene.ScoreTable[0], 10);
    EXPECT_EQ(Scene.ScoreTable[1], -9);
    EXPECT_EQ(Scene.ScoreTable[2], 0);
    EXPECT_EQ(Scene.ScoreTable[4], 0);
    EXPECT_EQ(Scene.NewestRank, 5);
    Scene.Draw();

    // A second visit with no file at all does not keep the first visit's numbers.
    GameMode = 1;
    // No two-player file exists, so Enter must clear both the table and the rank left by the
    // previous visit.
    Scene.Enter();
    EXPECT_EQ(Scene.ScoreTable[0], 0);
    EXPECT_EQ(Scene.NewestRank, 5);
}

TEST_F(ScoreSceneTest, OnlyPlayerOnesPressLeaves) {
    Scene.Enter();
    for (int player : {1, 2, 3}) {
        HoldActions({{player, ActJump}});
        Scene.Update();
        // The message shows players counted from 1.
        EXPECT_EQ(NextScene, -1) << "player " << player + 1;
    }
    // Index 3 was also held on the previous frame, so the leave must come from index 0's press,
    // even while another player holds.
    HoldActions({{0, ActJump}, {3, ActJump}});  // player 4 still holds from before
    Scene.Update();
    EXPECT_EQ(NextScene, SceneReturn);
}

// What the table drew at (x, y): the digit of the cell there and which set it came from (red for the
// newest row's set, blue for the other), or the marker (white).
struct Seen {
    // '-' also covers the cleared background.
    char Set;  // 'n' newest, 'o' other, 'm' marker, '-' nothing of ours
    int Digit;
};

// The screen is 640 pixels wide and stored row by row, with red in the top byte. The test pictures
// give digit d the green value 20d+10, so (g-10)/20 recovers it: green 70 gives (70-10)/20 = 3.
Seen SeenAt(const std::vector<uint32_t>& screen, int x, int y) {
    const uint32_t p = screen[y * 640 + x];
    const int r = p >> 24 & 0xFF, g = p >> 16 & 0xFF, b = p >> 8 & 0xFF;
    if (r == 255 && g == 255 && b == 255) return {'m', 0};
    if (r == 255 && b == 0) return {'n', (g - 10) / 20};
    if (r == 0 && b == 255) return {'o', (g - 10) / 20};
    return {'-', 0};
}

// Each digit cell is one flat colour that names its digit.
TEST_F(ScoreSceneTest, DrawsFiveDigitsARowAndTheNewestRowInItsOwnSetWithTheMarker) {
    // With 20-pixel cells, x/20 is both the cell index and the digit it shows.
    static_assert(Data::DigitCut.CellW == 20, "the colours step by 20 a cell");
    const int width = Data::DigitCut.Width(), height = Data::DigitCut.Height();
    // Column 65 lies in cell 3 and gets green 70. The newest set is red and the other set is blue.
    WritePng(Data::NewestDigits.Path, width, height, [](int x, int) { return 0xFF0000u | (20u * (x / 20) + 10) << 8; });
    WritePng(Data::OtherDigits.Path, width, height, [](int x, int) { return 0x0000FFu | (20u * (x / 20) + 10) << 8; });
    WritePng(Data::NewestMarker, 8, 8, [](int, int) { return 0xFFFFFFu; });
    // Rank 1 marks the second row even though the third row has the same 305, so the marking
    // follows the rank and not the score.
    WriteText(Data::SharedScores, "123456\n305\n305\n-7\n0\n1 ");
    GameMode = 2;
    Scene.Enter();
    // Clearing first makes every spot the table did not paint read as '-'.
    KitClearScreen();
    Scene.Draw();
    const std::vector<uint32_t> screen = KitHeadlessReadScreen();

    // Each row's digits are listed highest place first. 123456 shows 23456, and -7 shows five
    // zeros.
    const int rows[5][5] = {{2, 3, 4, 5, 6}, {0, 0, 3, 0, 5}, {0, 0, 3, 0, 5}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        // Rows are 50 pixels apart from y=180, and digits 30 pixels apart from x=260.
        const int y = 180 + 50 * i;
        for (int k = 0; k < 5; ++k) {
            const Seen seen = SeenAt(screen, 260 + 30 * k, y);
            EXPECT_EQ(seen.Set, i == 1 ? 'n' : 'o') << "row " << i << " digit " << k;
            EXPECT_EQ(seen.Digit, rows[i][k]) << "row " << i << " digit " << k;
        }
        // Only the newest row has the marker at x=200, left of its digits.
        EXPECT_EQ(SeenAt(screen, 200, y).Set, i == 1 ? 'm' : '-') << "marker of row " << i;
    }
}

TEST_F(ScoreSceneTest, LeavingAsksForTheMenuMusic) {
    Scene.Enter();
    // Zeroing first means the checks see what Leave itself wrote.
    BgmState = 0;
    Scene.Leave();
    EXPECT_EQ(BgmState, 1) << "a restart is asked for (nothing is loaded to play)";
    EXPECT_EQ(CurrentBgm, 0);
}

}  // namespace
