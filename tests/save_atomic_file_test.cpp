// Replacing saved tables: the new content or the old one, never a broken file, whatever happens
// to the writer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "save/AtomicFile.h"
#include "save/SaveNotices.h"
#include "save/ScoreFiles.h"
#include "kit/platform/FileLock.h"
#include "game_support.h"

namespace {

using namespace game_test;

class AtomicFileTest : public GameTest {};

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Runs `body` in a child process; its exit status, and what it wrote to standard error in `errors`
// (through a pipe, which no file-size limit applies to).
int InChild(std::string& errors, const std::function<int()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 2);
        _exit(body());
    }
    close(pipeEnds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char buffer[4096];
    errors.clear();
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) errors.append(buffer, got);
    close(pipeEnds[0]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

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

// What stands in the table's place before a save, and the mode the fresh table must get: the
// permission bits of a regular file it replaces, else the default, never a link target's mode and
// never a special bit. A link's target is never written.
struct ReplacedEntry {
    const char* What;
    std::function<void()> Make;
    mode_t Expected;
};

TEST_F(AtomicFileTest, TheNewTableIsAFreshFileWithoutSpecialBitsOrALinksMode) {
    WriteText("program", "#!/bin/sh\n");
    const ReplacedEntry cases[] = {
        {"regular file 0640", [] { WriteText("data/t.kmr", "1\n"), chmod("data/t.kmr", 0640); }, 0640},
        {"set-uid file", [] { WriteText("data/t.kmr", "1\n"), chmod("data/t.kmr", 04755); }, 0755},
        {"set-gid sticky file", [] { WriteText("data/t.kmr", "1\n"), chmod("data/t.kmr", 03664); }, 0664},
        {"link to a set-uid program", [] { chmod("program", 04755), symlink("../program", "data/t.kmr"); }, 0644},
        {"dangling link", [] { symlink("nowhere", "data/t.kmr"); }, 0644},
    };
    for (const ReplacedEntry& c : cases) {
        std::filesystem::create_directories("data");
        c.Make();
        ASSERT_TRUE(WriteFileAtomically("data/t.kmr", "new")) << c.What;
        struct stat info {};
        ASSERT_EQ(lstat("data/t.kmr", &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.What;
        EXPECT_EQ(info.st_mode & 07777, c.Expected) << c.What;
        EXPECT_EQ(ReadText("data/t.kmr"), "new");
        std::filesystem::remove_all("data");
    }
    EXPECT_EQ(ReadText("program"), "#!/bin/sh\n") << "the link's target was written through";
}

// What the player put in a table's place that is not a regular file stays, as it does in the
// settings file's place: the save fails with one line, and the player is told on the screen.
TEST_F(AtomicFileTest, ATableThatIsNotARegularFileIsLeftAsItIs) {
    const struct {
        const char* What;
        std::function<void()> Make;
        bool (*Kept)();
    } cases[] = {
        {"FIFO", [] { mkfifo("data/t.kmr", 0666); }, [] { return std::filesystem::is_fifo("data/t.kmr"); }},
        {"link to /dev/null", [] { symlink("/dev/null", "data/t.kmr"); },
         [] { return std::filesystem::is_symlink("data/t.kmr"); }},
        {"folder", [] { std::filesystem::create_directory("data/t.kmr"); },
         [] { return std::filesystem::is_directory("data/t.kmr"); }},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories("data");
        c.Make();
        std::string errors;
        const int status = InChild(errors, [] {
            const bool saved = WriteFileAtomically("data/t.kmr", "new");
            const std::vector<SaveNotice> notices = TakeSaveNotices();
            return !saved && notices.size() == 1 && notices[0].Trouble == SaveTrouble::LeftAlone ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << c.What;
        EXPECT_TRUE(c.Kept()) << c.What;
        EXPECT_EQ(Lines(errors), 1) << c.What << errors;
        EXPECT_NE(errors.find("is not a regular file"), std::string::npos) << c.What << errors;
        EXPECT_EQ(FilesIn("data"), 1) << c.What << ": no temporary file is left behind";
        std::filesystem::remove_all("data");
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A full disk as a file-size limit (the child may write only a few bytes): the save fails with one
// line saying the table was not saved, the game (here the child) goes on, the old table stays whole.
TEST_F(AtomicFileTest, AFileSizeLimitFailsTheSaveWithOneLine) {
    WriteText("data/HitoriScore.kmr", "9\n8\n7\n6\n5\n0 ");
    std::string errors;
    const int status = InChild(errors, [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int32_t table[ScoreRows] = {12345, 1234, 123, 12, 1};
        return WriteScoreFile("data/HitoriScore.kmr", table, 0) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadText("data/HitoriScore.kmr"), "9\n8\n7\n6\n5\n0 ");
    EXPECT_EQ(Lines(errors), 1) << errors;
    // Named where it is on disk: relative to the game folder it would be another file for the player.
    const std::string said = "hoshifuru: " + std::filesystem::current_path().string() + "/data/HitoriScore.kmr";
    EXPECT_EQ(errors, said + " was not saved (File too large)\n");
    EXPECT_EQ(FilesIn("data"), 1);
}

// A real full file system: a tiny one mounted for the test, which needs the right to mount.
TEST_F(AtomicFileTest, AFullFileSystemFailsTheSaveAndKeepsTheOldTable) {
    std::filesystem::create_directories("data");
    if (mount("tmpfs", "data", "tmpfs", 0, "size=4k") != 0) GTEST_SKIP() << "cannot mount a file system here";
    WriteText("data/HitoriScore.kmr", "9\n8\n7\n6\n5\n0 ");
    WriteText("data/filler", std::string(4096 - 16, 'x'));
    std::string errors;
    const int status = InChild(errors, [] {
        const int32_t table[ScoreRows] = {12345, 1234, 123, 12, 1};
        return WriteScoreFile("data/HitoriScore.kmr", table, 0) ? 1 : 0;
    });
    const std::string table = ReadText("data/HitoriScore.kmr");
    const int files = FilesIn("data");
    umount("data");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(table, "9\n8\n7\n6\n5\n0 ");
    EXPECT_EQ(files, 2) << "no temporary file is left behind";
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find("was not saved (No space left on device)"), std::string::npos) << errors;
}

// A process id that was in use a moment ago and is free now.
int GonePid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}

// Only hidden temporaries of the given table whose writer is gone and that nobody has written for
// ten minutes are removed, and only files: a save another game is writing right now stays (its
// writer is alive, or its file is fresh), and so does everything else.
TEST_F(AtomicFileTest, LeftoversOfKilledWritersAreRemovedAndNothingElse) {
    const std::string gone = std::to_string(GonePid());
    const std::string alive = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    const std::string removed[] = {".HitoriScore.kmr." + gone + ".a1B2c3", ".HitoriScore.kmr.a1B2c3",
                                   ".HitoriScore.kmr.XXXXXX"};
    const std::string kept[] = {"HitoriScore.kmr", ".HitoriScore.kmr." + alive + ".a1B2c3",
                                ".HitoriScore.kmr." + parent + ".Zz9Zz9", ".HitoriScore.kmr.lock",
                                ".HitoriScore.kmr." + gone + ".a1B2c", ".HitoriScore.kmr.x" + gone + ".a1B2c3",
                                ".HitoriScore.kmr.a1B2c", ".HitoriScore.kmr.a1B2c34", ".HitoriScore.kmr.a1-2c3",
                                ".UnionScore.kmr.a1B2c3", "HitoriScore.kmr.a1B2c3", ".HitoriScore.kmr~"};
    // A save of a game on another machine or in a container sharing the folder: its process id
    // means nothing here, but it is being written right now.
    const std::string fresh = ".HitoriScore.kmr." + gone + ".f4E5h6";
    for (const std::string& name : removed) WriteText("data/" + name, "5\n");
    for (const std::string& name : kept) WriteText("data/" + name, "5\n");
    std::filesystem::create_directories("data/.HitoriScore.kmr." + gone + ".folder");
    // Everything was last written eleven minutes ago, but for the save in progress.
    for (const auto& entry : std::filesystem::directory_iterator("data"))
        std::filesystem::last_write_time(entry.path(), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(11));
    WriteText("data/" + fresh, "5\n");
    RemoveUnfinishedWrites("data/HitoriScore.kmr");
    for (const std::string& name : removed) EXPECT_FALSE(FileExists("data/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(FileExists("data/" + name)) << name;
    EXPECT_TRUE(FileExists("data/" + fresh)) << "a save in progress of a process unknown here was removed";
    EXPECT_TRUE(std::filesystem::is_directory("data/.HitoriScore.kmr." + gone + ".folder"));
}

// Games waiting for a table's lock take turns; one that holds it too long does not hang another.
TEST_F(AtomicFileTest, ASaveWaitsForTheLockOnlyForABoundedTime) {
    std::filesystem::create_directories("data");
    const platform::FileLock held("data/.t.kmr.lock", 0);
    ASSERT_TRUE(held.Held());
    std::string errors;
    const auto start = std::chrono::steady_clock::now();
    const int status = InChild(errors, [] {
        const platform::FileLock waiting("data/.t.kmr.lock", 200);
        return waiting.Held() || !waiting.TimedOut() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "a second lock was granted while the first was held";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
