// Files that are not files: a FIFO, a device, a folder or a link to one in place of anything the
// game reads is missing at once (never waited on), and a save leaves it alone instead of writing
// through it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/GameMode.h"
#include "game/Map.h"
#include "game/ScoreUpdate.h"
#include "kit/Kit.h"
#include "save/AtomicFile.h"
#include "save/ScoreFiles.h"
#include "scenes/ChallengeScreen.h"
#include "scenes/S_ModeSelectClass.h"
#include "game_support.h"
#include "tools/datapack/ArchiveWriter.h"

namespace fs = std::filesystem;

namespace {

using namespace game_test;

struct SpecialFile {
    const char* Kind;
    std::function<void(const std::string&)> Make;
};

const SpecialFile SpecialFiles[] = {
    {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
    {"device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
    {"folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
    {"link to a folder", [](const std::string& path) { fs::create_directory_symlink("/tmp", path); }},
    {"link to a FIFO", [](const std::string& path) {
         ASSERT_EQ(mkfifo((path + ".fifo").c_str(), 0644), 0);
         fs::create_symlink(fs::path(path).filename().string() + ".fifo", path);
     }},
};

void MakeAt(const SpecialFile& special, const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    special.Make(path);
}

class SpecialFilesTest : public GameTest {};

// Were any of these opened for reading the blocking way, the test would hang on the FIFO.
TEST_F(SpecialFilesTest, EveryKindOfDataFileReadsAsMissing) {
    for (const SpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.Kind);
        MakeAt(special, "data/HitoriScore.kmr");
        MakeAt(special, "Stage/Stage00.txt");
        MakeAt(special, "Image/Title/BackGround.png");
        MakeAt(special, "SE/Jump.wav");
        EXPECT_EQ(KitFileOpen("data/HitoriScore.kmr", 0), 0);
        EXPECT_EQ(KitFileOpen("Stage/Stage00.txt", 0), 0);
        EXPECT_EQ(KitLoadImage("Image/Title/BackGround.png", 0), -1);
        EXPECT_EQ(KitLoadSound("SE/Jump.wav", 3, -1), -1);
        fs::remove_all(Dir + "/data");
        fs::remove_all(Dir + "/Stage");
        fs::remove_all(Dir + "/Image");
        fs::remove_all(Dir + "/SE");
    }
}

// An archive candidate of the wrong kind is passed over for the loose file beside it.
TEST_F(SpecialFilesTest, ArchiveCandidatesThatAreNotFilesArePassedOver) {
    WriteText("Stage/Stage00.txt", "7");
    for (const SpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.Kind);
        special.Make("Stage.DXA");
        const int file = KitFileOpen("Stage/Stage00.txt", 0);
        int value = 0;
        EXPECT_EQ(KitFileScan(file, "%d", &value), 1);
        EXPECT_EQ(value, 7);
        KitFileClose(file);
        fs::remove_all("Stage.DXA");
        fs::remove("Stage.DXA.fifo");
    }
}

// A save leaves what the player put in a table's place alone, as the settings file is left: the
// save fails, the special file stays, and a FIFO or device is never written through.
TEST_F(SpecialFilesTest, SavesLeaveTheSpecialFileAlone) {
    const uint8_t cleared[ChallengeCount] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    for (const SpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.Kind);
        MakeAt(special, "data/HitoriScore.kmr");
        MakeAt(special, ChallengeProgressPath);
        const fs::file_status before = fs::symlink_status("data/HitoriScore.kmr");
        GameMode = 0;
        TotalDistance = 296.0;  // result 100
        ScoreUpdate();
        EXPECT_FALSE(WriteChallengeProgress(cleared));
        EXPECT_EQ(fs::symlink_status("data/HitoriScore.kmr").type(), before.type());
        EXPECT_EQ(fs::symlink_status(ChallengeProgressPath).type(), before.type());
        fs::remove_all(Dir + "/data");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

}  // namespace
