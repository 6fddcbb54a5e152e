#include "app/GameApp.h"

#include "app/ArchiveKey.h"
#include "frame/Bgm.h"
#include "game/S_MainGameClass.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"
#include "scenes/S_GameOverClass.h"
#include "scenes/S_ModeSelectClass.h"
#include "scenes/S_ScoreClass.h"
#include "scenes/S_TitleClass.h"

GameApp::GameApp()
    : Scenes([this](int32_t id) { return SceneFor(id); }),
      TitleScene(std::make_unique<S_TitleClass>()),
      ModeSelectScene(std::make_unique<S_ModeSelectClass>()),
      MainGameScene(std::make_unique<S_MainGameClass>()),
      GameOverScene(std::make_unique<S_GameOverClass>(Data::GameOverBackground)),
      GameClearScene(std::make_unique<S_GameOverClass>(Data::GameClearBackground)),
      GameClearRinneScene(std::make_unique<S_GameOverClass>(Data::RinneClearBackground)),
      ScoreScene(std::make_unique<S_ScoreClass>()) {}

GameApp::~GameApp() = default;

SceneClass* GameApp::SceneFor(int32_t id) const {
    switch (id) {
        case SceneTitle: return TitleScene.get();
        case SceneModeSelect: return ModeSelectScene.get();
        case SceneMainGame: return MainGameScene.get();
        case SceneGameOver: return GameOverScene.get();
        case SceneGameClear: return GameClearScene.get();
        case SceneGameClearRinne: return GameClearRinneScene.get();
        case SceneScore: return ScoreScene.get();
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
    for (const char* saved : Data::SaveFiles)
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
    const std::function<void()> pausedDraw = [this] { Pause.Draw(); };
    for (int frame = 0; KitFlipScreen() == 0 && KitProcessMessages() == 0 && KitClearScreen(nullptr) == 0; ++frame) {
        if (BeforeFrame) BeforeFrame(frame);
        const bool goOn = Scenes.RunFrame(OnFrame, Pause.Active() ? pausedDraw : nullptr);
        if (AfterFrame) AfterFrame(frame);
        if (!goOn) break;
        const bool focusLost = KitTakeFocusLoss() && PauseOnFocusLoss;
        Pause.AfterFrame(TopSceneId() == SceneMainGame, focusLost);
    }
}
