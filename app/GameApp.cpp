#include "app/GameApp.h"

#include "app/ArchiveKey.h"
#include "frame/Bgm.h"
#include "game/S_MainGameClass.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"
#include "save/ScoreFiles.h"
#include "scenes/ChallengeScreen.h"
#include "scenes/S_GameOverClass.h"
#include "scenes/S_ModeSelectClass.h"
#include "scenes/S_ScoreClass.h"
#include "scenes/S_TitleClass.h"

GameApp::GameApp()
    : Scenes([this](int32_t id) { return SceneFor(id); }),
      TitleScene(new S_TitleClass),
      ModeSelectScene(new S_ModeSelectClass),
      MainGameScene(new S_MainGameClass),
      GameOverScene(new S_GameOverClass(Data::GameOverBackground)),
      GameClearScene(new S_GameOverClass(Data::GameClearBackground)),
      GameClearRinneScene(new S_GameOverClass(Data::RinneClearBackground)),
      ScoreScene(new S_ScoreClass),
      PausedDraw([this] { Pause.Draw(); }) {}

GameApp::~GameApp() {
    delete TitleScene;
    delete ModeSelectScene;
    delete MainGameScene;
    delete GameOverScene;
    delete GameClearScene;
    delete GameClearRinneScene;
    delete ScoreScene;
}

SceneClass* GameApp::SceneFor(int32_t id) const {
    switch (id) {
        case SceneTitle: return TitleScene;
        case SceneModeSelect: return ModeSelectScene;
        case SceneMainGame: return MainGameScene;
        case SceneGameOver: return GameOverScene;
        case SceneGameClear: return GameClearScene;
        case SceneGameClearRinne: return GameClearRinneScene;
        case SceneScore: return ScoreScene;
        default: return nullptr;
    }
}

int32_t GameApp::TopSceneId() const {
    const auto& scenes = Scenes.Scenes();
    if (scenes.empty()) return -1;
    for (int32_t id = SceneTitle; id <= SceneScore; ++id)
        if (SceneFor(id) == scenes.back()) return id;
    return -1;
}

bool GameApp::Setup() {
    // A save killed half-way leaves only its hidden temporary file behind; the table is whole.
    for (const char* saved : {ScoreFileName(0), ScoreFileName(1), ScoreFileName(2), ChallengeProgressPath})
        RemoveUnfinishedWrites(saved);
    KitSetLogOutput(0);
    KitSetArchiveKey(ArchiveKey);
    KitSetWindowed(Windowed ? 1 : 0);
    KitSetWindowTitle("ホシフルヨル");
    KitSetWindowIconId(102);
    KitSetWindowSizeChange(1, 1);
    S_TitleClass::PrefetchPictures();
    if (KitInit() != 0) return false;
    KitSetDrawScreen(-2);
    for (int i = 0; i < BgmCount; ++i) {
        BgmTable[i].Handle = KitLoadSound(Data::Music[i].Path, 3, -1);
        BgmTable[i].LoopPosition = Data::Music[i].LoopMs;
        BgmTable[i].Volume = 255;
    }
    NextScene = -1;
    ReplaceScene = 0;
    Scenes.PushAndEnter(SceneTitle);
    return true;
}

void GameApp::MainLoop() {
    for (int frame = 0; RunPass(frame); ++frame) {}
}

bool GameApp::RunPass(int frame) {
    if (KitFlipScreen() != 0 || KitProcessMessages() != 0 || KitClearScreen(nullptr) != 0) return false;
    if (BeforeFrame) BeforeFrame(frame);
    const bool goOn = Scenes.RunFrame(OnFrame, Pause.Active() ? PausedDraw : nullptr);
    if (AfterFrame) AfterFrame(frame);
    if (!goOn) return false;
    const bool focusLost = KitTakeFocusLoss() && PauseOnFocusLoss;
    Pause.AfterFrame(TopSceneId() == SceneMainGame, focusLost);
    return true;
}
