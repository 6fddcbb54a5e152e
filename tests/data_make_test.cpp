// make-data on broken sources: it must stop with an error that names the file, and leave the game
// folder as it was rather than write a half-made data set.
#if !defined(HOSHI_MAKE_DATA) || !defined(HOSHI_ASSETS)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestKit.h"
#include "manifest/DataManifest.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int Exit = -1;
    std::string Output;
};

ToolRun RunMakeData(const fs::path& assets, const fs::path& out) {
    std::string command = std::string("'") + HOSHI_MAKE_DATA + "' --assets '" + assets.string() + "' --out '" +
                          out.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), int(buffer.size()), pipe)) run.Output += buffer.data();
    int status = pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}

struct BrokenSource {
    const char* What;
    const char* File;  // under assets/
    const char* From;
    const char* To;
    const char* Message;  // part of the error that must be printed, after the file's name
};

// Each case spoils one source in a copy of assets/.
const BrokenSource Cases[] = {
    {"short row", "stages/Stage07.txt", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     "19 codes, 20 expected"},
    {"unknown code", "stages/Stage12.txt", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "0 0 0 12 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     "unknown tile code \"12\""},
    {"word for a code", "stages/Stage100.txt", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "0 0 0 0 x 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     "unknown tile code \"x\""},
    {"missing row", "stages/Stage03.txt", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "", "14 rows, 15 expected"},
    {"open floor at the edge", "stages/Stage00.txt", "\n9 9 9 9", "\n0 9 9 9", "does not join"},
    {"bad note", "music/title.score", "bell:  r1 | r1 | r1 |", "bell:  r1 | x1 | r1 |", "unexpected \"x\""},
    {"unknown voice", "music/main.score", "lead:  @loop", "leda:  @loop", "unknown voice \"leda\""},
    {"voices of different length", "sfx/clear.score", "bass:  o3 c4 c4 c4 c4 |", "bass:  o3 c4 c4 c4 |", "lasts"},
    {"loop elsewhere than the game's", "music/title.score", "tempo 120", "tempo 100", "the game loops at 8000 ms"},
    {"missing font", "font.txt", "IPAGothic", "NoSuchFontFamilyAnywhere", "missing font"},
    {"challenge text too long for its place", "challenges.txt", "line 10画面先がゴール。",
     "line 10画面先がゴール。ゴールの先にもまだまだ長い長い道がつづいているのでがんばろう", "does not fit its place"},
    {"English challenge text too long", "challenges.txt", "line-en Run through the long night!",
     "line-en Run through the long, long night, and then keep on running until the sun is up!", "does not fit its place"},
    {"English name left in Japanese", "challenges.txt", "name-en High Speed", "name-en ハイスピード",
     "still has Japanese words"},
    {"challenge without its English", "challenges.txt", "name-en No Balloons\n", "", "in each language"},
    {"challenge colour out of range", "challenges.txt", "colour 240 80 60", "colour 240 80 600", "\"colour R G B\" expected"},
    {"terminal commands for a code", "stages/Stage12.txt", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     "0 0 0 \x1b]0;owned\x07\xff 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "unknown tile code \"\\x1B]0;owned\\x07\\xFF\""},
    {"C1 command and a right-to-left override for a code", "stages/Stage12.txt",
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "0 0 0 \xc2\x9b""31m\xe2\x80\xaetxt 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     "unknown tile code \"\\u009B31m\\u202Etxt\""},
};

}  // namespace

TEST(MakeData, BrokenSourceStopsWithTheFileNamedAndLeavesTheGameFolderAlone) {
    for (const BrokenSource& c : Cases) {
        SCOPED_TRACE(c.What);
        fs::path work = MakeTempDir("make-data-broken");
        fs::path assets = work / "assets";
        fs::copy(HOSHI_ASSETS, assets, fs::copy_options::recursive);
        Replace(assets / c.File, c.From, c.To);
        // A data set made earlier, which a failed run must not touch.
        fs::path game = work / "game";
        const fs::path earlier = game / Data::PictureFolder / "earlier.png";
        fs::create_directories(earlier.parent_path());
        std::ofstream(earlier) << "kept";

        ToolRun run = RunMakeData(assets, game);
        EXPECT_NE(run.Exit, 0);
        EXPECT_NE(run.Output.find(fs::path(c.File).filename().string()), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
        EXPECT_EQ(run.Output.find_first_of("\x1b\x07"), std::string::npos) << "control bytes reached the terminal";
        for (const char* steering : {"\xc2\x9b", "\xe2\x80\xae"})
            EXPECT_EQ(run.Output.find(steering), std::string::npos) << "a control character reached the terminal";
        EXPECT_TRUE(fs::exists(earlier));
        EXPECT_FALSE(fs::exists(game / Data::MusicFolder));
        for (const fs::path& folder : {work, game})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(entry.path().filename().string().find(".making"), std::string::npos) << "staging left behind";
        fs::remove_all(work);
    }
}

// A FIFO among the sources is refused by name before anything is read: make-data never waits on it.
TEST(MakeData, AFifoAmongTheSourcesIsRefusedAtOnce) {
    fs::path work = MakeTempDir("make-data-fifo");
    fs::copy(HOSHI_ASSETS, work / "assets", fs::copy_options::recursive);
    ASSERT_EQ(mkfifo((work / "assets/stages/Stage99.txt").c_str(), 0644), 0);
    ToolRun run = RunMakeData(work / "assets", work / "game");
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Output.find("Stage99.txt: is not a regular file or folder"), std::string::npos) << run.Output;
    fs::remove_all(work);
}

// The staging folder of a killed run goes at the next run; that of a run still going on stays.
TEST(MakeData, AKilledRunsStagingFolderGoesAtTheNextRun) {
    fs::path work = MakeTempDir("make-data-killed");
    fs::copy(HOSHI_ASSETS, work / "assets", fs::copy_options::recursive);
    // Broken only in a picture, so the run gets as far as staging before it stops.
    Replace(work / "assets/challenges.txt", "name-en High Speed", "name-en ハイスピード");
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path killed = work / "game" / (".making-" + std::to_string(gone));
    const fs::path running = work / "game" / (".making-" + std::to_string(getpid()));
    fs::create_directories(killed / "Image");
    fs::create_directories(running / "Image");
    ToolRun run = RunMakeData(work / "assets", work / "game");
    EXPECT_EQ(run.Exit, 1) << run.Output;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    fs::remove_all(work);
}

// A game folder that is a mount point of its own: the made folders must reach it without crossing
// file systems, and the earlier data set (here an archive) goes only once the new one is in place.
TEST(MakeData, AGameFolderThatIsAMountPointGetsTheNewDataSet) {
    fs::path work = MakeTempDir("make-data-mount");
    fs::path game = work / "game";
    fs::create_directories(game);
    if (mount("tmpfs", game.c_str(), "tmpfs", 0, "size=64m") != 0) {
        fs::remove_all(work);
        GTEST_SKIP() << "cannot mount a file system here";
    }
    const fs::path archive = game / Data::ArchiveOf(Data::PictureFolder), scores = game / Data::OnePlayerScores;
    std::ofstream(archive) << "earlier archive";
    fs::create_directories(scores.parent_path());
    std::ofstream(scores) << "5\n4\n3\n2\n1\n0 ";
    ToolRun run = RunMakeData(HOSHI_ASSETS, game);
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_TRUE(fs::exists(game / Data::TitleBackground));
    EXPECT_FALSE(fs::exists(archive)) << "the archive would hide the new folder";
    EXPECT_TRUE(fs::exists(scores));
    for (const auto& entry : fs::directory_iterator(game))
        EXPECT_EQ(entry.path().filename().string().find(".making"), std::string::npos) << "staging left behind";
    umount(game.c_str());
    fs::remove_all(work);
}
