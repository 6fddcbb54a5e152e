// The application object: the scene stack and one instance of every scene, for the whole process.
#pragma once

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

    // Kit settings, KitInit, the music table, and the title scene pushed and entered.
    void Setup();
    // Runs frames until the window closes, the kit fails, the stack empties or Escape is pressed
    // on the title.
    void MainLoop();

    // The scene instance for a SceneId 0..6, nullptr otherwise.
    SceneClass* SceneFor(int32_t id) const;
    const SceneStack& Stack() const { return Scenes; }
    // SceneId of the scene on top of the stack, -1 when it is empty.
    int32_t TopSceneId() const;

    // Optional watcher of every frame (timing and state), for the headless runner.
    SceneStack::FrameObserver OnFrame;

private:
    SceneStack Scenes;
    S_TitleClass* TitleScene;
    S_ModeSelectClass* ModeSelectScene;
    S_MainGameClass* MainGameScene;
    S_GameOverClass* GameOverScene;
    S_GameOverClass* GameClearScene;
    S_GameOverClass* GameClearRinneScene;
    S_ScoreClass* ScoreScene;
};
