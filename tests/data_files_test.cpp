// The shipped data set in the game folder: every file the game's own code asks for loads through
// the kit, with the names the game uses and at least the size its cuts need; and make-data writes
// the files of the data manifest, no other, each sheet in the size of its cut.
#if !defined(HOSHI_GAME_FOLDER) || !defined(HOSHI_LOOSE_DATA)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TestKit.h"
#include "app/GameApp.h"
#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "game/chars/PhotonEffect.h"
#include "game/chars/SlashEffect.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"

namespace {

namespace fs = std::filesystem;

bool IsDataPath(const std::string& path) {
    for (const char* folder : Data::GameFolders)
        if (Data::InFolder(path, folder)) return true;
    return false;
}

// Every scene entered in every way that loads something different: each run mode, every chunk
// number, both attack effects, and the score table of each mode.
void WalkTheGame(GameApp& app) {
    app.Setup();
    app.SceneFor(SceneModeSelect)->Enter();
    for (int32_t mode : {0, 1, 4321, 10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009}) {
        GameMode = mode;
        SceneClass* run = app.SceneFor(SceneMainGame);
        run->Enter();
        for (const Data::NumberedFiles& chunks : {Data::RandomChunks, Data::TutorialChunks})
            for (int i = 0; i < chunks.Count; ++i) MapAppendChunk(chunks.First + i);
        run->Leave();
    }
    PhotonEffect photon(100, 100, true, 0, 0);
    SlashEffect slash(100, 100, true, 0, 0);
    for (int32_t id : {SceneGameOver, SceneGameClear, SceneGameClearRinne}) app.SceneFor(id)->Enter();
    for (int32_t mode : {0, 1, 2}) {
        GameMode = mode;
        app.SceneFor(SceneScore)->Enter();
    }
}

// The sheets cut into cells, each with its cut.
std::vector<Data::CellSheet> CellSheets() {
    std::vector<Data::CellSheet> sheets{Data::Chips, Data::Balloons, Data::Photon, Data::Slash, Data::NewestDigits,
                                        Data::OtherDigits};
    for (const Data::CharacterSheet& character : Data::Characters) sheets.push_back({character.Path, Data::CharacterCut});
    return sheets;
}

// Every file of the manifest but the pause picture, which only a paused run loads: the walk above
// must reach each of them, so a scene that stops loading a file, or loads it under another name
// than make-data writes it by, is noticed too.
std::set<std::string> WalkedNames() {
    std::set<std::string> names{Data::TitleBackground,    Data::TitlePrompt,         Data::ModeSelectBackground,
                                Data::OnePlayerCard,      Data::TwoPlayerCard,       Data::MenuArrow,
                                Data::PlayfieldBackground, Data::Darkness,           Data::Fog,
                                Data::GameOverBackground, Data::GameClearBackground, Data::RinneClearBackground,
                                Data::ScoreBackground,    Data::ScoreHeading,        Data::NewestMarker};
    names.insert(std::begin(Data::MenuCards), std::end(Data::MenuCards));
    for (const Data::ScoreTableFiles& table : Data::ScoreTables) names.insert(table.Label);
    names.insert(std::begin(Data::Jingles), std::end(Data::Jingles));
    names.insert(std::begin(Data::Effects), std::end(Data::Effects));
    for (const Data::MusicPiece& piece : Data::Music) names.insert(piece.Path);
    for (const Data::CellSheet& sheet : CellSheets()) names.insert(sheet.Path);
    for (const Data::NumberedFiles& set :
         {Data::Blackboards, Data::ConfigPlayerSigns, Data::ConfigItems, Data::ModeSelectPlayerSigns,
          Data::CooperationCharacters, Data::ChallengeIcons, Data::ChallengeNames, Data::ChallengeScripts,
          Data::RandomChunks, Data::TutorialChunks})
        for (int i = 0; i < set.Count; ++i) names.insert(set.PathAt(i));
    return names;
}

}  // namespace

TEST(DataSet, EveryFileTheGameLoadsIsThereAndBigEnoughForItsCuts) {
    ScopedWorkingDir inGame(HOSHI_GAME_FOLDER);
    KitEnd();  // the walk's loads are logged from a session of its own, in the game's folder
    KitUseHeadless(KitHeadlessOptions{true, false});
    GameApp app;
    WalkTheGame(app);

    std::set<std::string> asked;
    for (const KitLoadRecord& record : KitHeadlessLoadLog()) {
        if (!IsDataPath(record.Path)) continue;  // data/ holds the player's files, which may be missing
        asked.insert(record.Path);
        // The kit refuses a cut that needs more pixels than the picture has, so this also holds
        // every divided picture to the size its cells need.
        EXPECT_TRUE(record.Loaded) << record.Path;
    }
    for (const std::string& name : WalkedNames()) EXPECT_TRUE(asked.count(name)) << "never loaded: " << name;
    KitEnd();
    // The music the walk loaded went with its session; tests after it in this process start with none.
    for (BgmEntry& music : BgmTable) music.Handle = -1;
}

// make-data writes exactly the files of the manifest, and every sheet in the size of its cut, so
// that no cell reaches into a neighbour or past the edge.
TEST(DataSet, MakeDataWritesTheManifestsFilesAndCuts) {
    const std::set<std::string> listed = WalkedNames();
    std::set<std::string> made;
    for (const char* folder : Data::GameFolders)
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(HOSHI_LOOSE_DATA) / folder))
            if (entry.is_regular_file()) made.insert(fs::relative(entry.path(), HOSHI_LOOSE_DATA).generic_string());
    EXPECT_EQ(made, listed);

    for (const Data::CellSheet& sheet : CellSheets()) {
        const auto [width, height] = PngSize(std::string(HOSHI_LOOSE_DATA) + "/" + sheet.Path);
        EXPECT_EQ(width, uint32_t(sheet.Cut.Width())) << sheet.Path;
        EXPECT_EQ(height, uint32_t(sheet.Cut.Height())) << sheet.Path;
        EXPECT_LE(sheet.Cut.Count, sheet.Cut.Columns * sheet.Cut.Rows) << sheet.Path;
    }
}
