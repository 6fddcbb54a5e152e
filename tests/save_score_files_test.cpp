// The top-five tables: where a result goes, the exact file text, and files that are missing,
// broken or cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <filesystem>
#include <vector>

#include "game/GameMode.h"
#include "game/Map.h"
#include "game/ScoreUpdate.h"
#include "manifest/DataManifest.h"
#include "save/SaveNotices.h"
#include "save/ScoreFiles.h"
#include "game_support.h"

namespace {

using namespace game_test;

using Table = std::array<int32_t, ScoreRows>;

struct InsertCase {
    Table Before;
    int32_t Result;
    Table After;
    int32_t Rank;
};

TEST(ScoreInsert, PlacesResultsByTheTableRules) {
    const Table base{500, 400, 300, 200, 100};
    const std::vector<InsertCase> cases = {
        {base, 300, {500, 400, 300, 300, 200}, 2},  // a tie goes above the old score
        {base, 99, base, ScoreNotRanked},
        {base, 100, {500, 400, 300, 200, 100}, 4},  // enters last and drops the old 100
        {base, 501, {501, 500, 400, 300, 200}, 0},
        {base, 250, {500, 400, 300, 250, 200}, 3},
        {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}, 0},
        {{INT_MAX, -5, -7, 0, 3}, 1, {INT_MAX, 1, -5, -7, 0}, 1},  // a hand-edited, unsorted file
    };
    for (const InsertCase& c : cases) {
        Table table = c.Before;
        EXPECT_EQ(InsertScore(table.data(), c.Result), c.Rank) << "result " << c.Result;
        EXPECT_EQ(table, c.After) << "result " << c.Result;
    }
}

TEST(ScoreInsert, ResultIsHalfTheDistanceBeyondTheStart) {
    EXPECT_EQ(RunResult(96.0), 0);
    EXPECT_EQ(RunResult(97.9), 0);
    EXPECT_EQ(RunResult(99.99), 1);
    EXPECT_EQ(RunResult(101.0), 2);
    EXPECT_EQ(RunResult(1000.7), 452);
    EXPECT_EQ(RunResult(1e300), (INT_MAX - 96) / 2);
}

TEST(ScoreFileText, FiveLinesThenTheRankWithOneSpace) {
    const Table table{500, 400, 300, 300, 200};
    EXPECT_EQ(FormatScoreFile(table.data(), 2), "500\n400\n300\n300\n200\n2 ");
    const Table zeros{0, 0, 0, 0, 0};
    EXPECT_EQ(FormatScoreFile(zeros.data(), 5), "0\n0\n0\n0\n0\n5 ");
}

TEST(ScoreFileText, FileChosenByMode) {
    EXPECT_STREQ(ScoreFileName(0), Data::OnePlayerScores);
    EXPECT_STREQ(ScoreFileName(1), Data::TwoPlayerScores);
    for (int32_t mode : {2, 1234, 10000, 10009, -10003}) EXPECT_STREQ(ScoreFileName(mode), Data::SharedScores);
}

class ScoreUpdateTest : public GameTest {};

TEST_F(ScoreUpdateTest, WritesTheRunIntoTheTableOfTheCurrentMode) {
    WriteText(Data::TwoPlayerScores, "500\r\n400\r\n300\r\n200\r\n100\r\n0 ");
    GameMode = 1;
    TotalDistance = 696.4;  // result 300
    ScoreUpdate();
    EXPECT_EQ(ReadText(Data::TwoPlayerScores), "500\n400\n300\n300\n200\n2 ");
    EXPECT_FALSE(FileExists(Data::OnePlayerScores));
    EXPECT_FALSE(FileExists(Data::SharedScores));

    GameMode = 10004;  // a challenge run that ended with everyone out
    TotalDistance = 96.0;
    ScoreUpdate();
    EXPECT_EQ(ReadText(Data::SharedScores), "0\n0\n0\n0\n0\n0 ");
}

struct BrokenFileCase {
    const char* Name;
    const char* Text;  // nullptr: no file at all
    const char* Expected;
};

TEST_F(ScoreUpdateTest, MissingAndBrokenFilesReadAsZerosWhereNothingCanBeRead) {
    const std::vector<BrokenFileCase> cases = {
        {"missing", nullptr, "40\n0\n0\n0\n0\n0 "},
        {"empty", "", "40\n0\n0\n0\n0\n0 "},
        {"short", "700\n50\n", "700\n50\n40\n0\n0\n2 "},
        {"text", "hello\n", "40\n0\n0\n0\n0\n0 "},
        {"text after numbers", "90\n80\nxx\n", "90\n80\n40\n0\n0\n2 "},
        {"negative", "-5\n-10\n-20\n-30\n-40\n1 ", "40\n-5\n-10\n-20\n-30\n0 "},
        {"huge", "99999999999\n2147483647\n7\n6\n5\n0 ", "2147483647\n2147483647\n40\n7\n6\n2 "},
    };
    GameMode = 0;
    TotalDistance = 176.0;  // result 40
    for (const BrokenFileCase& c : cases) {
        std::filesystem::remove_all("data");
        if (c.Text != nullptr) WriteText(Data::OnePlayerScores, c.Text);
        ScoreUpdate();
        EXPECT_EQ(ReadText(Data::OnePlayerScores), c.Expected) << c.Name;
    }
}

TEST_F(ScoreUpdateTest, AnUnwritableTableIsLeftAsItIsAndTheOtherTablesSurvive) {
    WriteText(Data::TwoPlayerScores, "9\n8\n7\n6\n5\n0 ");
    WriteText(Data::SharedScores, "4\n3\n2\n1\n0\n4 ");
    // The single-player "file" is a folder: neither readable as a table nor replaceable.
    const std::string inside = std::string(Data::OnePlayerScores) + "/inside";
    std::filesystem::create_directories(inside);
    GameMode = 0;
    TotalDistance = 500.0;
    ScoreUpdate();
    EXPECT_TRUE(std::filesystem::is_directory(inside));
    EXPECT_EQ(ReadText(Data::TwoPlayerScores), "9\n8\n7\n6\n5\n0 ");
    EXPECT_EQ(ReadText(Data::SharedScores), "4\n3\n2\n1\n0\n4 ");
    EXPECT_EQ(std::filesystem::directory_iterator(Data::OnePlayerScores)->path().filename(), "inside");
}

TEST_F(ScoreUpdateTest, DataBeingAFileInsteadOfAFolderChangesNothing) {
    WriteText("data", "not a folder");
    GameMode = 1;
    TotalDistance = 500.0;
    ScoreUpdate();
    EXPECT_EQ(ReadText("data"), "not a folder");
}

// Tables the player made read-only, or unreadable (even if writable), are left as they are: a table
// that could not be read must not be overwritten with zeros. The game says once per table that it
// cannot keep scores there, on standard error and on the screen. Checked in a child process running as an ordinary user, since the
// superuser may read and write anything.
TEST_F(ScoreUpdateTest, ReadOnlyAndUnreadableTablesAreNotReplaced) {
    for (mode_t mode : {0444, 0000, 0200}) {
        WriteText(Data::OnePlayerScores, "9\n8\n7\n6\n5\n0 ");
        chmod(Data::OnePlayerScores, mode);
        chmod("data", 0777);
        chmod(Dir.c_str(), 0777);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int errors = open("errors", O_WRONLY | O_CREAT | O_TRUNC, 0666);
            dup2(errors, 2);
            if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
            GameMode = 0;
            for (double distance : {10000.0, 20000.0}) {
                TotalDistance = distance;
                ScoreUpdate();
            }
            // The player sees it on the screen too, once, as what it is.
            const std::vector<SaveNotice> notices = TakeSaveNotices();
            const SaveTrouble expected = mode == 0444 ? SaveTrouble::ReadOnly : SaveTrouble::LeftAlone;
            _exit(notices.size() == 1 && notices[0].Trouble == expected && notices[0].Path.ends_with(Data::OnePlayerScores)
                      ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the update must not crash";
        ASSERT_EQ(WEXITSTATUS(status), 0);
        chmod(Data::OnePlayerScores, 0644);
        EXPECT_EQ(ReadText(Data::OnePlayerScores), "9\n8\n7\n6\n5\n0 ") << std::oct << mode;
        const std::string said = ReadText("errors");
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot keep " + Dir + "/" + Data::OnePlayerScores), std::string::npos) << said;
        std::filesystem::remove(Data::OnePlayerScores);
    }
}

}  // namespace
