// The application object: the scene stack and one instance of every scene, for the whole process.
#pragma once

#include <functional>

#include "app/PauseScreen.h"
#include "frame/SceneStack.h"

class S_TitleClass;
class S_ModeSelectClass;
class S_MainGameClass;
class S_GameOverClass;
class S_ScoreClass;

class GameApp {
public:
    GameApp();
    // Deletes the seven scenes without calling Leave; runs after KitEnd.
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
    bool Paused() const { return Pause.Active(); }

private:
    SceneStack Scenes;
    PauseScreen Pause;
    S_TitleClass* TitleScene;
    S_ModeSelectClass* ModeSelectScene;
    S_MainGameClass* MainGameScene;
    S_GameOverClass* GameOverScene;
    S_GameOverClass* GameClearScene;
    S_GameOverClass* GameClearRinneScene;
    S_ScoreClass* ScoreScene;
    std::function<void()> PausedDraw;
};
