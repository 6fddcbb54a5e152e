// The shipped data set in the game folder: every file the game's own code asks for loads through
// the kit, with the names the game uses and at least the size its cuts need.
#ifdef HOSHI_GAME_FOLDER

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "TestKit.h"
#include "app/GameApp.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "game/chars/PhotonEffect.h"
#include "game/chars/SlashEffect.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

bool IsDataPath(const std::string& path) {
    for (const char* folder : {"Image/", "BGM/", "SE/", "Stage/"})
        if (path.rfind(folder, 0) == 0) return true;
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
        for (int chunk = 0; chunk < 36; ++chunk) MapAppendChunk(chunk);
        for (int chunk = 100; chunk <= 106; ++chunk) MapAppendChunk(chunk);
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

// The names the game is known to load; the walk above must reach each of them, so a scene that
// stops loading a picture, or loads it under another name, is noticed too.
std::set<std::string> ExpectedNames() {
    std::set<std::string> names{
        "BGM/アクムノハジマリ.OGG", "BGM/悪魔ごっこ(仮).OGG", "BGM/忍びの森の武者修行.ogg",
        "SE/雪の結晶.WAV", "SE/必殺技スタンバイ.WAV", "SE/踏み込み.wav", "SE/Balloon-Pop01-1.mp3",
        "SE/ゲームオーバー.WAV", "SE/アクムノオワリ.WAV", "SE/戦闘終了.wav",
        "Image/Title/BackGround.png", "Image/Title/TitlePause.png",
        "Image/ModeSelect/BackGround.png", "Image/ModeSelect/GameStart.png", "Image/ModeSelect/Config.png",
        "Image/ModeSelect/Option.png", "Image/ModeSelect/Challenge.png", "Image/ModeSelect/Arrow.png",
        "Image/ModeSelect/NomalMode/hitori.png", "Image/ModeSelect/NomalMode/hutari.png",
        "Image/MainGame/BackGround.png", "Image/MainGame/Dark.png", "Image/MainGame/pipo-fog004a.png",
        "Image/MainGame/Chip/Normal.png", "Image/MainGame/Effect/balloon.png",
        "Image/MainGame/Effect/photon/photon.png", "Image/MainGame/Effect/slash/slash.png",
        "Image/GameOver/BackGround.png", "Image/GameClear/BackGround.png", "Image/GameClear/Rinne.png",
        "Image/Score/BackGround.png", "Image/Score/Element.png", "Image/Score/hitori.png",
        "Image/Score/hutari.png", "Image/Score/union.png", "Image/Score/konkai.png",
        "Image/Score/suuji.png", "Image/Score/suuji2.png"};
    for (const char* who : {"Sayuri", "Kenta", "Midori", "Daigo", "Rinne"})
        names.insert(std::string("Image/MainGame/Character/") + who + ".png");
    char name[64];
    auto add = [&](const char* format, int n) {
        std::snprintf(name, sizeof name, format, n);
        names.insert(name);
    };
    for (int i = 0; i <= 4; ++i) add("Image/MainGame/black_board/black_board%d.png", i);
    for (int i = 1; i <= 4; ++i) add("Image/Config/player_sign/player_sign%d_big.png", i);
    for (int i = 1; i <= 4; ++i) add("Image/ModeSelect/player_sign/player_sign%d_big.png", i);
    for (int i = 0; i <= 6; ++i) add("Image/Config/config_item/config_item%d.png", i);
    for (int i = 1; i <= 5; ++i) add("Image/ModeSelect/CooperationMode/char%d.png", i);
    for (int i = 181; i <= 190; ++i) add("Image/ModeSelect/ChallengeMode/Number/icon%d.png", i);
    for (int i = 0; i <= 9; ++i) add("Image/ModeSelect/ChallengeMode/Name/Name%d.png", i);
    for (int i = 0; i <= 9; ++i) add("Image/ModeSelect/ChallengeMode/Script/Script%d.png", i);
    for (int i = 0; i <= 35; ++i) add("Stage/Stage%02d.txt", i);
    for (int i = 100; i <= 106; ++i) add("Stage/Stage%02d.txt", i);
    return names;
}

}  // namespace

TEST(DataSet, EveryFileTheGameLoadsIsThereAndBigEnoughForItsCuts) {
    ScopedWorkingDir inGame(HOSHI_GAME_FOLDER);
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
    for (const std::string& name : ExpectedNames()) EXPECT_TRUE(asked.count(name)) << "never loaded: " << name;
    KitEnd();
}

#endif
