// Where the game finds its data and keeps its saves: a game folder of the player's own keeps
// them beside the data, an installed game in the player's save folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestKit.h"
#include "app/DataPlaces.h"
#include "ProgramInfo.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"
#include "save/ScoreFiles.h"
#include "game_support.h"

namespace {

namespace fs = std::filesystem;
using game_test::ReadText;
using game_test::WriteText;

class PlacesTest : public ::testing::Test {
protected:
    // Each test gets its own root holding a working folder, a program folder under prefix/games
    // and a home, so the places found can be compared with known paths.
    void SetUp() override {
        Root = MakeTempDir("hoshi-places");
        Env.WorkingDir = Root + "/work";
        Env.ProgramDir = Root + "/prefix/games";
        Env.Home = Root + "/home";
        fs::create_directories(Env.WorkingDir);
        fs::create_directories(Env.ProgramDir);
        fs::create_directories(Env.Home);
    }
    void TearDown() override {
        // The kit's save folder is process-wide, so it is cleared here and a later test does not
        // inherit this test's folder.
        KitSetSaveFolder(Data::SaveFolder, "");
        // Owner permissions on the root are restored first so that remove_all can enter everything
        // below it.
        fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    // Makes a folder that counts as game data: it holds an Image.DXA archive or an Image folder,
    // as archive says.
    void MakeData(const std::string& dir, bool archive) {
        fs::create_directories(dir);
        if (archive)
            WriteText(dir + "/Image.DXA", "x");
        else
            fs::create_directories(dir + "/Image");
    }
    // The test below expects this path to lead to prefix/share/games/hoshifuru when the program
    // folder is prefix/games.
    std::string Installed() const { return Env.ProgramDir + "/" + InstalledDataFromProgram; }

    std::string Root;
    PlaceEnvironment Env;
};

TEST_F(PlacesTest, DataFromTheOptionTheWorkingDirectoryOrTheInstallation) {
    MakeData(Installed(), true);
    DataPlaces places;
    std::string error;

    // With no option and no data in the working folder, the installation's data is found, and
    // saves go under the home's .local/share.
    ASSERT_TRUE(FindDataPlaces("", Env, places, error)) << error;
    // Both paths are made canonical because the found one may be spelled through the program
    // folder.
    EXPECT_EQ(fs::weakly_canonical(places.DataDir), fs::weakly_canonical(Root + "/prefix/share/games/hoshifuru"));
    EXPECT_EQ(places.SaveFolder, Env.Home + "/.local/share/hoshifuru") << "an installed game saves per player";
    EXPECT_TRUE(fs::is_directory(places.SaveFolder));

    // Data in the working folder now wins over the installation, and an empty save folder stands
    // for saves kept beside the data.
    MakeData(Env.WorkingDir, false);
    ASSERT_TRUE(FindDataPlaces("", Env, places, error));
    EXPECT_EQ(places.DataDir, Env.WorkingDir);
    EXPECT_EQ(places.SaveFolder, "") << "a game folder of the player's own keeps data/";

    ASSERT_TRUE(FindDataPlaces("elsewhere", Env, places, error));
    EXPECT_EQ(places.DataDir, Env.WorkingDir + "/elsewhere") << "--data is taken from the working directory";

    // With the installation removed and the working folder's Image folder gone, no data is found
    // anywhere and the error points the player to --data.
    fs::remove_all(Root + "/prefix/share");
    fs::remove_all(Env.WorkingDir + "/Image");
    EXPECT_FALSE(FindDataPlaces("", Env, places, error));
    EXPECT_NE(error.find("--data"), std::string::npos) << error;
}

TEST_F(PlacesTest, SavesMoveToTheSaveFolderWhenDataCannotBeWritten) {
    MakeData(Env.WorkingDir, true);
    Env.DataHome = Root + "/xdg-data";
    DataPlaces places;
    std::string error;
    // A plain file named data blocks a saves folder beside the data, so the XDG data home is used
    // instead.
    WriteText(Env.WorkingDir + "/data", "a file where the saves folder should be");
    ASSERT_TRUE(FindDataPlaces("", Env, places, error));
    EXPECT_EQ(places.SaveFolder, Root + "/xdg-data/hoshifuru");
    if (geteuid() == 0) return;  // root writes into any folder
    fs::remove(Env.WorkingDir + "/data");
    fs::create_directories(Env.WorkingDir + "/data");
    // A read-only data folder must also send saves to the XDG folder; its mode is put back
    // afterwards so the folder can be removed.
    chmod((Env.WorkingDir + "/data").c_str(), 0555);
    ASSERT_TRUE(FindDataPlaces("", Env, places, error));
    EXPECT_EQ(places.SaveFolder, Root + "/xdg-data/hoshifuru");
    chmod((Env.WorkingDir + "/data").c_str(), 0755);
}

TEST_F(PlacesTest, ASaveFolderThatCannotBeMadeIsSaidOnceAndPlayGoesOn) {
    MakeData(Installed(), true);
    WriteText(Root + "/blocker", "a file where the folder should be");
    // No folder can be made below a regular file, so making the save folder fails while the data
    // is still found.
    Env.DataHome = Root + "/blocker/deeper";
    DataPlaces places;
    std::string error;
    ASSERT_TRUE(FindDataPlaces("", Env, places, error));
    EXPECT_FALSE(places.SaveFolderError.empty());

    // The game writes its table as always: nothing is kept, nothing breaks, nothing lands elsewhere.
    ScopedWorkingDir inData(Installed());
    KitSetSaveFolder(Data::SaveFolder, places.SaveFolder.c_str());
    testing::internal::CaptureStderr();
    // RecordRunResult answers false when the table is not kept, and its message names the file
    // under the intended save folder.
    EXPECT_FALSE(RecordRunResult(0, 120));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(Installed() + "/data"));
    EXPECT_NE(said.find(places.SaveFolder + "/HitoriScore.kmr was not saved"), std::string::npos)
        << "the line names the file where the game tried to keep it: " << said;

    // Once the start has said that the folder cannot be made, the saves say nothing more.
    testing::internal::CaptureStderr();
    // SayNoSaveFolder gives the single start-up line; the two failed saves after it add nothing,
    // so the captured text holds exactly one newline.
    SayNoSaveFolder(places.SaveFolder, places.SaveFolderError);
    EXPECT_FALSE(RecordRunResult(1, 120));
    EXPECT_FALSE(RecordRunResult(2, 120));
    const std::string once = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(once.begin(), once.end(), '\n'), 1) << once;
    EXPECT_NE(once.find("cannot make the save folder " + places.SaveFolder), std::string::npos) << once;
}

// A relative HOME would put the settings inside the data folder the game enters; it is ignored
// like a relative XDG folder, and the user's home folder from the system is taken.
TEST_F(PlacesTest, ARelativeHomeIsIgnored) {
    const char* const saved = std::getenv("HOME");
    const std::string home = saved ? saved : "";
    // HOME is set to a relative path only while CurrentEnvironment reads it, then put back or
    // unset as it was, so later tests see the real value.
    setenv("HOME", "relative/home", 1);
    const PlaceEnvironment env = CurrentEnvironment();
    if (saved) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
    ASSERT_FALSE(env.Home.empty());
    EXPECT_EQ(env.Home[0], '/') << env.Home;
    EXPECT_EQ(SettingsPath(env)[0], '/');
}

TEST_F(PlacesTest, ARelativeXdgFolderIsIgnored) {
    MakeData(Installed(), true);
    // Relative XDG folders fall back to the home-based defaults, both for saves and for the
    // settings file, while the absolute ConfigHome set below is used as given.
    Env.DataHome = "relative/data";
    Env.ConfigHome = "relative/config";
    DataPlaces places;
    std::string error;
    ASSERT_TRUE(FindDataPlaces("", Env, places, error));
    EXPECT_EQ(places.SaveFolder, Env.Home + "/.local/share/hoshifuru");
    EXPECT_EQ(SettingsPath(Env), Env.Home + "/.config/hoshifuru/settings.ini");
    Env.ConfigHome = Root + "/cfg";
    EXPECT_EQ(SettingsPath(Env), Root + "/cfg/hoshifuru/settings.ini");
}

TEST_F(PlacesTest, ScoreTablesGoToAndComeFromTheSaveFolder) {
    // KitSetSaveFolder and KitSavePath need a running kit session.
    EnsureHeadlessKit();
    MakeData(Env.WorkingDir, true);
    ScopedWorkingDir inData(Env.WorkingDir);
    const std::string saves = Root + "/saves";
    fs::create_directories(saves);
    KitSetSaveFolder(Data::SaveFolder, saves.c_str());
    // Only the named save file is redirected into the save folder; a data path such as
    // Image/Title.png stays relative to the working folder.
    EXPECT_EQ(KitSavePath(Data::OnePlayerScores), saves + "/HitoriScore.kmr");
    EXPECT_EQ(KitSavePath("Image/Title.png"), "Image/Title.png");

    // Two results for table 0: the file holds the best first, 500 then 300, followed by zeros for
    // the empty rows.
    RecordRunResult(0, 300);
    RecordRunResult(0, 500);
    EXPECT_EQ(ReadText(saves + "/HitoriScore.kmr"), "500\n300\n0\n0\n0\n0 ");
    EXPECT_FALSE(fs::exists(Env.WorkingDir + "/data")) << "nothing beside the data";
    int32_t scores[ScoreRows] = {};
    int32_t rank = -1;
    ReadScoreFile(Data::OnePlayerScores, scores, &rank);
    EXPECT_EQ(scores[0], 500);
    EXPECT_EQ(rank, 0);
}

}  // namespace
