// The application object: the scene stack and one instance of every scene, for the whole process.
#pragma once

#include <functional>
#include <memory>

#include "app/OptionsScreen.h"
#include "app/PauseScreen.h"
#include "app/SaveNoticeBanner.h"
#include "frame/SceneStack.h"

class S_TitleClass;
class S_ModeSelectClass;
class S_MainGameClass;
class S_GameOverClass;
class S_ScoreClass;

class GameApp {
public:
    GameApp();
    // Destroys the seven scenes without calling Leave; runs after KitEnd.
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Kit settings, KitInit, the music table, and the title scene pushed and entered. false when
    // the kit could not start (the kit has said why on standard error).
    bool Setup();
    // Runs frames until the window closes, the kit fails, the stack empties or Escape is pressed
    // on the title.
    void MainLoop();
    // One pass of that loop: the last frame shown, the messages taken, frame number `frame` run.
    // false when the loop is to end. For a platform whose main loop is not the program's own.
    bool RunPass(int frame);
    // Enters the main game over the title for the GameMode set, as a session starts its run
    // without the menus.
    void EnterRun();

    // The scene instance for a SceneId 0..6, nullptr otherwise.
    SceneClass* SceneFor(int32_t id) const;
    const SceneStack& Stack() const { return Scenes; }
    // SceneId of the scene on top of the stack, -1 when it is empty.
    int32_t TopSceneId() const;

    // Optional watcher of every frame (timing and state), for the headless runner.
    SceneStack::FrameObserver OnFrame;
    // Optional work before a frame's input is sampled and after the frame, with the frame's number
    // counted from 0: replaying and recording input, keeping the settings.
    std::function<void(int frame)> BeforeFrame;
    std::function<void(int frame)> AfterFrame;

    // Set before Setup: KitSetWindowed's flag (the player's full-screen choice).
    bool Windowed = true;
    // A lost focus pauses the main game; a recording or replay turns it off, as it is no input.
    bool PauseOnFocusLoss = true;
    // Whether the frame running now (or the last one) began paused: the frame whose input ends a
    // pause is still a paused frame.
    bool Paused() const { return PausedFrame; }
    const OptionsScreen& Options() const { return OptionsMenu; }
    // Told when the player picks a language on the options screen.
    std::function<void(GameLanguage)>& LanguagePicked() { return OptionsMenu.LanguagePicked; }

private:
    bool OverlayOpen() const { return Pause.Active() || OptionsMenu.Active(); }
    // One frame of the pause menu or the options in place of the top scene; true when Escape is
    // theirs (the options over the title close by it, where the rule would quit the game).
    bool RunOverlay();
    bool RunOptions();
    void RunPause();
    void Retry();
    // After a frame of the scenes: P or Start pauses a run and opens the options on the title;
    // a lost focus pauses a run.
    void OpenOverlay(bool focusLost);

    SceneStack Scenes;
    PauseScreen Pause;
    OptionsScreen OptionsMenu;
    bool TitleAsked = false;
    bool PausedFrame = false;  // by the pause menu, carried out after the frame as Escape would be
    std::unique_ptr<S_TitleClass> TitleScene;
    std::unique_ptr<S_ModeSelectClass> ModeSelectScene;
    std::unique_ptr<S_MainGameClass> MainGameScene;
    std::unique_ptr<S_GameOverClass> GameOverScene;
    std::unique_ptr<S_GameOverClass> GameClearScene;
    std::unique_ptr<S_GameOverClass> GameClearRinneScene;
    std::unique_ptr<S_ScoreClass> ScoreScene;
    SceneStack::Overlay Overlay;  // the pause menu or the options, drawn in place of the top scene
    SaveNoticeBanner SaveNotices;  // over everything: what could not be kept
};
