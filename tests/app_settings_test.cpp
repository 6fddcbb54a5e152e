// The settings file: what a person can write into it, what the game makes of damaged files, and
// that reading never rewrites it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "TestKit.h"
#include "app/Settings.h"
#include "app/SettingsFile.h"
#include "app/SettingsKeeper.h"
#include "game_support.h"
#include "kit/KitDesktop.h"

namespace {

namespace fs = std::filesystem;
using game_test::ReadText;
using game_test::WriteText;

// Changes a value of every kind the file holds: a named key, an arrow key, an unbound key (-1), a
// key known only by its code, a pad button, the window, the sound and the language. A round trip
// therefore exercises each writer and reader.
GameSettings Changed() {
    GameSettings s = DefaultSettings();
    s.KeyBinding[0][ActJump] = 0x39;    // SPACE
    s.KeyBinding[2][ActLeft] = 0xCB;    // LEFT
    s.KeyBinding[1][ActChange] = -1;
    s.KeyBinding[3][ActUp] = 0x91;      // a key known by its code
    s.PadBinding[3][ActSpecial] = 7;    // button 5
    s.FullScreen = true;
    s.WindowWidth = 1280;
    s.WindowHeight = 960;
    s.Volume = 40;
    s.Muted = true;
    s.MusicVolume = 70;
    s.EffectsVolume = 0;
    s.Language = "en";
    return s;
}

TEST(Settings, WhatIsWrittenReadsBackTheSame) {
    std::vector<std::string> warnings;
    // A changed set and the defaults must each come back unchanged through Format then Parse,
    // without warnings; an empty text gives the defaults.
    EXPECT_TRUE(ParseSettings(FormatSettings(Changed()), warnings) == Changed());
    EXPECT_TRUE(ParseSettings(FormatSettings(DefaultSettings()), warnings) == DefaultSettings());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(ParseSettings("", warnings) == DefaultSettings());
}

TEST(Settings, ALineThatCannotBeReadKeepsItsDefaultAndTheRestCounts) {
    const std::string text =
        "[window]\n"
        "width = 800\n"
        "height = 12\n"
        "fullscreen = maybe\n"
        "[sound]\r\n"  // Windows line ends are fine
        "volume = 70 \r\n"
        "volume = 101\n"
        "shininess = 3\n"
        "[player1]\n"
        "key.jump = SPACE\n"
        "key.special = NOSUCHKEY\n"
        "pad.jump = B11\n"
        "just some words\n"
        "[player9]\n"
        "key.jump = A\n"
        "[language]\n"
        "language = fr\n";              // 16
    std::vector<std::string> warnings;
    const GameSettings s = ParseSettings(text, warnings);
    EXPECT_EQ(s.WindowWidth, 800);
    EXPECT_EQ(s.WindowHeight, 480);
    EXPECT_FALSE(s.FullScreen);
    EXPECT_EQ(s.Volume, 70);
    EXPECT_EQ(s.KeyBinding[0][ActJump], 0x39);
    EXPECT_EQ(s.KeyBinding[0][ActSpecial], DefaultSettings().KeyBinding[0][ActSpecial]);
    EXPECT_EQ(s.PadBinding[0][ActJump], 0);
    EXPECT_EQ(s.Language, "");
    std::vector<std::string> lines;
    // Keeps each warning's text up to its first colon, the "line N" prefix, so only which lines
    // were refused is compared.
    for (const std::string& w : warnings) lines.push_back(w.substr(0, w.find(':')));
    EXPECT_EQ(lines, (std::vector<std::string>{"line 3", "line 4", "line 7", "line 8", "line 11", "line 12",
                                               "line 13", "line 15", "line 17"}));
}

TEST(Settings, AByteOrderMarkAtTheStartIsNotPartOfTheFirstLine) {
    std::vector<std::string> warnings;
    // The UTF-8 byte-order mark EF BB BF before [window] must be dropped, so that the first line
    // is read as the section header and width counts.
    const GameSettings s = ParseSettings("\xEF\xBB\xBF[window]\nwidth = 800\n", warnings);
    EXPECT_EQ(s.WindowWidth, 800);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A file of nothing but bad lines: the first ten are named, the rest counted in one more line.
TEST(Settings, ManyBadLinesGiveTenWarningsAndOneCount) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "x\n";
    std::vector<std::string> warnings;
    ParseSettings(text, warnings);
    ASSERT_EQ(warnings.size(), 11u);
    EXPECT_EQ(warnings[9].substr(0, 8), "line 10:");
    EXPECT_EQ(warnings[10], "99990 more lines cannot be read either and keep their defaults");
}

// Two games started with the same file; each changes something else and saves. Both changes stay,
// and a value the first game changed is not put back by the second, which did not change it.
TEST(Settings, OnlyWhatAGameChangedIsMergedIntoTheFile) {
    const GameSettings started = DefaultSettings();
    GameSettings first = started, second = started;
    first.Volume = 30;
    first.KeyBinding[0][ActJump] = 0x39;
    first.WindowWidth = 800;
    second.Muted = true;
    second.KeyBinding[1][ActJump] = 0x1C;
    second.WindowHeight = 600;
    // MergeChanges(file, started, mine) applies to the file only what mine changed from started.
    // The second merge takes afterFirst as the file, so the first game's volume and jump key stay.
    // Width and height count as one value: the second game changed the height, so its whole size,
    // 640 wide from the defaults, replaces the first game's 800.
    const GameSettings afterFirst = MergeChanges(started, started, first);
    const GameSettings both = MergeChanges(afterFirst, started, second);
    EXPECT_EQ(both.Volume, 30);
    EXPECT_TRUE(both.Muted);
    EXPECT_EQ(both.KeyBinding[0][ActJump], 0x39);
    EXPECT_EQ(both.KeyBinding[1][ActJump], 0x1C);
    EXPECT_EQ(both.WindowWidth, 640) << "a window size is taken whole, from the game that changed it last";
    EXPECT_EQ(both.WindowHeight, 600);
}

// A change is written into the player's own text: only the changed value's line changes, or a
// line is added where the text has none, and every other line, comment and line end stays.
TEST(Settings, AChangeRewritesItsOwnLineAndNothingElse) {
    const struct {
        const char* What;
        std::string Text, Expected;
    } cases[] = {
        {"the value's own line", "# mine\n[sound]\nvolume=100 \nmuted = no\n", "# mine\n[sound]\nvolume= 70\nmuted = no\n"},
        {"Windows line ends", "[sound]\r\n; quiet at night\r\nvolume = 100\r\n", "[sound]\r\n; quiet at night\r\nvolume = 70\r\n"},
        {"a byte-order mark and a commented-out line", "\xEF\xBB\xBF[sound]\n# volume = 30\n",
         "\xEF\xBB\xBF[sound]\nvolume = 70\n# volume = 30\n"},
        {"no such section", "# mine\n[window]\nwidth = 800", "# mine\n[window]\nwidth = 800\n\n[sound]\nvolume = 70\n"},
        {"the name in another section", "[window]\nvolume = 5\n", "[window]\nvolume = 5\n\n[sound]\nvolume = 70\n"},
    };
    // Each case changes only the volume, to 70. The updated text must equal the expected one byte
    // for byte and still parse back to 70. A commented-out line is never taken as the value. With
    // no [sound] section, or the name only under another section, a blank line and a new [sound]
    // section are appended.
    for (const auto& c : cases) {
        std::vector<std::string> warnings;
        const GameSettings was = ParseSettings(c.Text, warnings);
        GameSettings louder = was;
        louder.Volume = 70;
        EXPECT_EQ(UpdateSettingsText(c.Text, was, louder), c.Expected) << c.What;
        EXPECT_EQ(ParseSettings(UpdateSettingsText(c.Text, was, louder), warnings).Volume, 70) << c.What;
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    // The hoshifuru folder is not made here, so a write must create it.
    void SetUp() override { Dir = MakeTempDir("hoshi-settings"); Path = Dir + "/hoshifuru/settings.ini"; }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Dir, Path;
};

TEST_F(SettingsFileTest, DamagedFilesGiveTheDefaultsWithOneWarningAndAreLeftAlone) {
    fs::create_directories(Dir + "/hoshifuru");
    struct Case {
        const char* What;
        std::function<void(const std::string&)> Make;
        size_t Warnings;
    };
    // A missing or an empty file is the normal first start and draws no warning. The binary case
    // starts with an ELF header and NUL bytes. The huge case is the header plus MaxSettingsBytes
    // more bytes. The links, the folder and the fifo are not regular files at all.
    const std::vector<Case> cases = {
        {"missing", [](const std::string&) {}, 0},
        {"empty", [](const std::string& p) { WriteText(p, ""); }, 0},
        {"binary", [](const std::string& p) {
             const char elf[] = "\x7f" "ELF\0\0\x01[window]\nwidth = 900\n";
             WriteText(p, std::string(elf, sizeof elf - 1));
         }, 1},
        {"huge", [](const std::string& p) { WriteText(p, "[window]\nwidth = 900\n" + std::string(MaxSettingsBytes, '#')); }, 1},
        {"folder", [](const std::string& p) { fs::create_directories(p); }, 1},
        {"symlink to a folder elsewhere", [this](const std::string& p) { fs::create_directory_symlink(Dir, p); }, 1},
        {"dangling symlink", [](const std::string& p) { fs::create_symlink("/nonexistent/settings.ini", p); }, 1},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, 1},
    };
    for (const Case& c : cases) {
        fs::remove_all(Path);
        c.Make(Path);
        // symlink_status looks at a link itself rather than its target, so the check catches a
        // link that was replaced; a missing path is recorded as not_found.
        const auto before = fs::exists(fs::symlink_status(Path)) ? fs::symlink_status(Path).type() : fs::file_type::not_found;
        std::vector<std::string> warnings;
        EXPECT_TRUE(ReadSettingsFile(Path, warnings) == DefaultSettings()) << c.What;
        EXPECT_EQ(warnings.size(), c.Warnings) << c.What;
        const auto after = fs::exists(fs::symlink_status(Path)) ? fs::symlink_status(Path).type() : fs::file_type::not_found;
        EXPECT_EQ(before, after) << c.What << ": reading changed the file";
    }
}

// What is said is done: a file the game leaves alone at start is not replaced by a later save.
TEST_F(SettingsFileTest, AFileLeftAloneIsNotReplacedBySavingChanges) {
    fs::create_directories(Dir + "/hoshifuru");
    GameSettings changed = DefaultSettings();
    changed.Volume = 10;
    // With a fifo, a binary file or a folder at the path, saving answers LeftAlone and the path
    // keeps its type; once the path is removed, the same save writes and reads back 10.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"fifo", [this] { mkfifo(Path.c_str(), 0644); }},
        {"binary", [this] { WriteText(Path, std::string("\x7f" "ELF\0\0", 6)); }},
        {"folder", [this] { fs::create_directories(Path); }},
    };
    for (const auto& [what, make] : cases) {
        fs::remove_all(Path);
        make();
        const auto type = fs::symlink_status(Path).type();
        EXPECT_EQ(SaveSettingsChanges(Path, DefaultSettings(), changed), SettingsSaved::LeftAlone) << what;
        EXPECT_EQ(fs::symlink_status(Path).type(), type) << what;
    }
    fs::remove_all(Path);
    EXPECT_EQ(SaveSettingsChanges(Path, DefaultSettings(), changed), SettingsSaved::Written);
    std::vector<std::string> warnings;
    EXPECT_EQ(ReadSettingsFile(Path, warnings).Volume, 10);
}

TEST_F(SettingsFileTest, SavingChangesKeepsWhatAnotherGameWroteMeanwhile) {
    GameSettings other = DefaultSettings();
    other.Language = "en";
    other.Volume = 70;
    // Another game's file is written first; saving, told that this game started from the defaults,
    // adds only the muted change on top of it.
    ASSERT_TRUE(WriteSettingsFile(Path, other));
    GameSettings mine = DefaultSettings();
    mine.Muted = true;
    ASSERT_EQ(SaveSettingsChanges(Path, DefaultSettings(), mine), SettingsSaved::Written);
    std::vector<std::string> warnings;
    const GameSettings file = ReadSettingsFile(Path, warnings);
    EXPECT_EQ(file.Language, "en");
    EXPECT_EQ(file.Volume, 70);
    EXPECT_TRUE(file.Muted);
}

// The promise of docs/saves.md: a write killed half-way leaves a hidden file, removed at the next start.
TEST_F(SettingsFileTest, StartingRemovesWhatAKilledWriteLeft) {
    // The child exits at once and is reaped, which leaves a process id whose process has ended, to
    // go into the leftover's name.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    // The leftover is named like a hidden temporary copy of the settings file, carrying the ended
    // process's id, and is dated 11 minutes back; loading must remove it.
    const std::string leftover = Dir + "/hoshifuru/.settings.ini." + std::to_string(gone) + ".a1B2c3";
    WriteText(leftover, "[window]\n");
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::minutes(11));
    SettingsKeeper(Path).Load(std::nullopt);
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(SettingsFileTest, AnUnreadableFileIsNotReadNorReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
    ASSERT_TRUE(WriteSettingsFile(Path, Changed()));
    // Mode 0 makes the file unreadable even to its owner, so reading gives the defaults with one
    // warning and writing is refused; the mode is restored at the end.
    chmod(Path.c_str(), 0);
    std::vector<std::string> warnings;
    EXPECT_TRUE(ReadSettingsFile(Path, warnings) == DefaultSettings());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(WriteSettingsFile(Path, DefaultSettings())) << "a file the player locked stays as it is";
    chmod(Path.c_str(), 0644);
}

// What the options screen changes (the music's and the effects' share, the language) is written
// at the end of a session and given back to the kit at the next start.
TEST_F(SettingsFileTest, OptionsChangedInTheGameSurviveARestart) {
    {
        SettingsKeeper session(Path);
        // Load comes before the changes so that the session knows the starting values; the kit's
        // group volumes and the kept language are then saved by AfterFrame and Finish.
        session.Load(std::nullopt);
        KitSetGroupVolumes(30, 60);
        session.KeepLanguage(GameLanguage::English);
        session.AfterFrame();
        session.Finish();
    }
    // The kit is set back to 100 before the second Load, so 30 and 60 can only come from the file,
    // and again at the end, so later tests start at full volume.
    KitSetGroupVolumes(100, 100);
    SettingsKeeper next(Path);
    next.Load(std::nullopt);
    int music = 0, effects = 0;
    KitGetGroupVolumes(&music, &effects);
    EXPECT_EQ(music, 30);
    EXPECT_EQ(effects, 60);
    EXPECT_EQ(next.Current().Language, "en") << ReadText(Path);
    KitSetGroupVolumes(100, 100);
}

TEST_F(SettingsFileTest, WritingMakesTheFolderAndNeverWritesThroughALink) {
    // The hoshifuru folder does not exist yet, so this write also makes it.
    ASSERT_TRUE(WriteSettingsFile(Path, Changed()));
    std::vector<std::string> warnings;
    EXPECT_TRUE(ReadSettingsFile(Path, warnings) == Changed());
    EXPECT_TRUE(warnings.empty());
    EXPECT_NE(ReadText(Path).find("# "), std::string::npos) << "a person can read what each line is";

    const std::string elsewhere = Dir + "/elsewhere.txt";
    WriteText(elsewhere, "not the game's\n");
    fs::remove(Path);
    // With the path a link to another file, writing replaces the link by a regular file and leaves
    // the target's text as it was.
    fs::create_symlink(elsewhere, Path);
    ASSERT_TRUE(WriteSettingsFile(Path, DefaultSettings()));
    EXPECT_EQ(ReadText(elsewhere), "not the game's\n");
    EXPECT_FALSE(fs::is_symlink(Path));
}

}  // namespace
