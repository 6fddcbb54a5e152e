/*
 * Owns the scene stack and one instance of each scene; the stack resolves scene ids through
 * SceneFor. Setup configures the kit, starts it, loads the music table and enters the title.
 * RunPass then drives one frame at a time: flip, messages and clear, then the before-frame hook,
 * the scenes' frame with the pause menu or options drawn in place of the top scene, and the
 * after-frame hook. After the frame, the requests the overlays raised are carried out, such as
 * going back to the title. The pause menu and the options share one overlay: the options open from
 * the pause menu, and closing them with Back shows the pause menu again.
 */
#include "app/GameApp.h"

#include "app/ArchiveKey.h"
#include "frame/Bgm.h"
#include "game/GameMode.h"
#include "game/S_MainGameClass.h"
#include "input/SystemButtons.h"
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
      ScoreScene(std::make_unique<S_ScoreClass>()),
      Overlay([this] { return RunOverlay(); }) {}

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
    // Finds the id by comparing the top scene's pointer with each instance, giving -1 for a scene
    // that is none of them.
    for (int32_t id = SceneTitle; id <= SceneScore; ++id)
        if (SceneFor(id) == scenes.back()) return id;
    return -1;
}

bool GameApp::Setup() {
    // A save killed half-way leaves only its hidden temporary file behind; the table is whole.
    for (const char* saved : Data::SaveFiles)
        RemoveUnfinishedWrites(saved);
    // These settings are made before KitInit below.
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
        BgmTable[i].Handle = KitLoadSound(Data::Music[i].Path, 3, -1, KitSoundGroup::Music);
        BgmTable[i].LoopPosition = Data::Music[i].LoopMs;
        BgmTable[i].Volume = 255;
    }
    // -1 and 0 mean no scene change is pending. Retry sets these two to have the main game replace
    // the current scene.
    NextScene = -1;
    ReplaceScene = 0;
    Scenes.PushAndEnter(SceneTitle);
    return true;
}

void GameApp::EnterRun() { Scenes.PushAndEnter(SceneMainGame); }

void GameApp::MainLoop() {
    // Frame numbers start at 0 and are passed on to the hooks.
    for (int frame = 0; RunPass(frame); ++frame) {}
}

bool GameApp::RunPass(int frame) {
    // Any failing kit call ends the loop before the frame's hooks run.
    if (KitFlipScreen() != 0 || KitProcessMessages() != 0 || KitClearScreen(nullptr) != 0) return false;
    if (BeforeFrame) BeforeFrame(frame);
    // Taken before the frame, so an overlay opened after this frame shows only from the next one.
    const bool overlaid = OverlayOpen();
    // Sampled before the frame, so the frame whose input closes the pause still reports itself as
    // paused.
    PausedFrame = Pause.Active();
    const bool goOn = Scenes.RunFrame(OnFrame, overlaid ? Overlay : nullptr, [this] { SaveNotices.ShowFrame(); });
    // A title request from the pause menu is carried out after the whole frame, never in the
    // middle of it.
    if (TitleAsked) Scenes.BackToTitle();
    TitleAsked = false;
    if (AfterFrame) AfterFrame(frame);
    if (!goOn) return false;
    // KitTakeFocusLoss is called on every pass, even with PauseOnFocusLoss off, so an old loss
    // never pauses a later frame.
    const bool focusLost = KitTakeFocusLoss() && PauseOnFocusLoss;
    // A run that left the top (game over, Escape, Retry's new run) is no longer paused.
    if (Pause.Active() && TopSceneId() != SceneMainGame) {
        Pause.Close();
        OptionsMenu.Close();
    }
    // Nothing opens on a pass where an overlay ran, so the P that closed a pause cannot reopen it
    // at once.
    if (!overlaid) OpenOverlay(focusLost);
    return true;
}

void GameApp::OpenOverlay(bool focusLost) {
    const int32_t top = TopSceneId();
    if (top == SceneMainGame && (PausePressed() || focusLost)) Pause.Open();
    // Options over the title use the title's background as their backdrop.
    if (top == SceneTitle && PausePressed()) OptionsMenu.Open(KitLoadImage(Data::TitleBackground, 0));
}

bool GameApp::RunOverlay() {
    // The options come first, because they may be open over the pause menu.
    if (OptionsMenu.Active()) return RunOptions();
    RunPause();
    return false;
}

bool GameApp::RunOptions() {
    const bool escape = EscapePressed();
    switch (OptionsMenu.Update()) {
        case OptionsExit::Back: OptionsMenu.Close(); break;
        case OptionsExit::Resume:
            OptionsMenu.Close();
            Pause.Close();
            break;
        case OptionsExit::None: break;
    }
    // The frame that closes the options still shows them, unless it went back to the pause menu.
    if (OptionsMenu.Active() || !Pause.Active()) OptionsMenu.Draw();
    else Pause.Draw();
    // Escape in the options over the title goes back to the title, as it does from any screen.
    if (escape && !Pause.Active()) OptionsMenu.Close();
    // True only when Escape closed the options over the title, and false whenever a pause lies
    // beneath them.
    return escape && !Pause.Active();
}

void GameApp::RunPause() {
    switch (Pause.Update()) {
        case PauseChoice::Continue: Pause.Close(); break;
        case PauseChoice::Retry:
            Pause.Close();
            Retry();
            break;
        case PauseChoice::Options: OptionsMenu.Open(Pause.Backdrop()); break;
        case PauseChoice::Title: TitleAsked = true; break;
        case PauseChoice::None: break;
    }
    if (OptionsMenu.Active()) OptionsMenu.Draw();
    else Pause.Draw();
}

// The run gives way to a new one of the same mode, as if it had just been chosen on the menu.
void GameApp::Retry() {
    // The mode is reset from the main game scene's ModeAtStart before the new run is requested.
    GameMode = MainGameScene->ModeAtStart();
    NextScene = SceneMainGame;
    ReplaceScene = 1;
}
