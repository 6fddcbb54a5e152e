#include "app/GameApp.h"

#include <chrono>

#include "app/ArchiveKey.h"
#include "app/Bgm.h"
#include "game/S_MainGameClass.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "scenes/S_GameOverClass.h"
#include "scenes/S_ModeSelectClass.h"
#include "scenes/S_ScoreClass.h"
#include "scenes/S_TitleClass.h"

int32_t NextScene = -1;
uint8_t ReplaceScene = 0;

namespace {

constexpr int EscapeScanCode = 0x01;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

GameApp::GameApp()
    : TitleScene(new S_TitleClass),
      ModeSelectScene(new S_ModeSelectClass),
      MainGameScene(new S_MainGameClass),
      GameOverScene(new S_GameOverClass("Image/GameOver/BackGround.png")),
      GameClearScene(new S_GameOverClass("Image/GameClear/BackGround.png")),
      GameClearRinneScene(new S_GameOverClass("Image/GameClear/Rinne.png")),
      ScoreScene(new S_ScoreClass) {}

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

void GameApp::Setup() {
    KitSetLogOutput(0);
    KitSetArchiveKey(ArchiveKey);
    KitSetWindowed(1);
    KitSetWindowTitle("ホシフルヨル");
    KitSetWindowIconId(102);
    KitSetWindowSizeChange(1, 1);
    KitInit();
    KitSetDrawScreen(-2);
    for (int i = 0; i < BgmCount; ++i) {
        BgmTable[i].Handle = KitLoadSound(BgmFiles[i], 3, -1);
        BgmTable[i].LoopPosition = BgmLoopPositions[i];
        BgmTable[i].Volume = 255;
    }
    NextScene = -1;
    ReplaceScene = 0;
    PushAndEnter(SceneTitle);
}

void GameApp::MainLoop() {
    while (KitFlipScreen() == 0 && KitProcessMessages() == 0 && KitClearScreen(nullptr) == 0) {
        if (!RunFrame()) break;
    }
}

bool GameApp::RunFrame() {
    SampleKeyboard();
    SamplePads();
    UpdateActions();
    if (SceneStack.empty()) return false;

    const auto start = std::chrono::steady_clock::now();
    SceneStack.back()->Update();
    const double updateMs = OnFrameTimed ? MillisecondsSince(start) : 0.0;
    const auto drawStart = std::chrono::steady_clock::now();
    SceneStack.back()->Draw();
    if (OnFrameTimed) OnFrameTimed(updateMs, MillisecondsSince(drawStart));

    if (NextScene >= 0) CarryOutSceneRequest();
    return ApplyEscapeRule();
}

void GameApp::PushAndEnter(int32_t id) {
    SceneStack.push_back(SceneFor(id));
    SceneStack.back()->Enter();
}

void GameApp::PopWithLeave() {
    SceneStack.back()->Leave();
    SceneStack.pop_back();
}

void GameApp::CarryOutSceneRequest() {
    if (NextScene == SceneReturn) {
        if (!SceneStack.empty()) PopWithLeave();
    } else if (SceneFor(NextScene) != nullptr) {
        if (ReplaceScene == 1) {
            if (!SceneStack.empty()) PopWithLeave();
            ReplaceScene = 0;
        }
        PushAndEnter(NextScene);
    }
    NextScene = -1;
}

bool GameApp::ApplyEscapeRule() {
    if (InputState.KeyHold[EscapeScanCode] != 1) return true;
    if (SceneStack.size() == 1) return false;
    while (SceneStack.size() > 1) PopWithLeave();
    StopBgm();
    BgmState = 1;
    StartBgmNow(0);
    return true;
}
