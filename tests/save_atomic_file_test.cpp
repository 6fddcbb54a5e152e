// Replacing saved tables: the new content or the old one, never a broken file, whatever happens
// to the writer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "save/AtomicFile.h"
#include "save/ScoreFiles.h"
#include "screens_support.h"

namespace {

using namespace screens_test;

class AtomicFileTest : public ScreensTest {};

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST_F(AtomicFileTest, CreatesTheFolderAndReplacesTheFileKeepingItsPermissions) {
    ASSERT_TRUE(WriteFileAtomically("data/a.kmr", "first\n"));
    EXPECT_EQ(ReadText("data/a.kmr"), "first\n");
    chmod("data/a.kmr", 0640);
    ASSERT_TRUE(WriteFileAtomically("data/a.kmr", "second"));
    EXPECT_EQ(ReadText("data/a.kmr"), "second");
    struct stat info {};
    ASSERT_EQ(stat("data/a.kmr", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn("data"), 1) << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, AFailedRenameKeepsTheOldEntryAndLeavesNoTemporaryFile) {
    std::filesystem::create_directories("data/table.kmr/occupied");
    EXPECT_FALSE(WriteFileAtomically("data/table.kmr", "new"));
    EXPECT_TRUE(std::filesystem::is_directory("data/table.kmr/occupied"));
    EXPECT_EQ(FilesIn("data"), 1);
}

// A full disk: the child may write only a few bytes, so the new table cannot be written whole.
TEST_F(AtomicFileTest, AFullDiskLeavesTheOldTableWhole) {
    WriteText("data/HitoriScore.kmr", "9\n8\n7\n6\n5\n0 ");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int32_t table[ScoreRows] = {12345, 1234, 123, 12, 1};
        _exit(WriteScoreFile("data/HitoriScore.kmr", table, 0) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must be reported as failed";
    EXPECT_EQ(ReadText("data/HitoriScore.kmr"), "9\n8\n7\n6\n5\n0 ");
    EXPECT_EQ(FilesIn("data"), 1);
}

// The content written as generation n: every score and the rank derive from n, so a reader can
// tell a whole table from a mix of two.
std::string Generation(int32_t n) {
    const int32_t table[ScoreRows] = {n * 5 + 4, n * 5 + 3, n * 5 + 2, n * 5 + 1, n * 5};
    return FormatScoreFile(table, n % 6);
}

// Writers are killed at random moments, many times over; afterwards the table is always exactly
// one of the generations, never empty or cut short. Some kills must land while a temporary file
// exists (between its creation and the rename) and some writes must get through, or the test has
// not exercised the window it is about.
TEST_F(AtomicFileTest, KillingTheWriterAtRandomMomentsNeverBreaksTheTable) {
    const std::string path = "data/HitoriScore.kmr";
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), Generation(0)));

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) WriteFileAtomically(path.c_str(), Generation(0));
    const auto oneWrite = (std::chrono::steady_clock::now() - start) / 5;
    const auto longestWait = std::chrono::duration_cast<std::chrono::microseconds>(oneWrite * 4) +
                             std::chrono::microseconds(200);

    std::mt19937 random(20261213);
    int32_t last = 0;
    int advanced = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = last + 1;; ++n) WriteFileAtomically(path.c_str(), Generation(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % longestWait.count()));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string text = ReadText(path);
        int first = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "%d", &first), 1) << "round " << round << ": \"" << text << "\"";
        const int32_t n = (first - 4) / 5;
        ASSERT_EQ(text, Generation(n)) << "round " << round;
        ASSERT_GE(n, last) << "an older table came back";
        if (n > last) ++advanced;
        last = n;

        for (const auto& entry : std::filesystem::directory_iterator("data")) {
            if (entry.path().filename() == "HitoriScore.kmr") continue;
            ++killedMidWrite;
            std::filesystem::remove(entry.path());
        }
    }
    EXPECT_GT(advanced, 0);
    EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
