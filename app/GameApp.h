// The application object: the scene stack and one instance of every scene, for the whole process.
#pragma once

#include <deque>
#include <functional>

#include "app/SceneClass.h"

class S_TitleClass;
class S_ModeSelectClass;
class S_MainGameClass;
class S_GameOverClass;
class S_ScoreClass;

class GameApp {
public:
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Kit settings, KitInit, the music table, and the title scene pushed and entered.
    void Setup();
    // Runs frames until the window closes, the kit fails, the stack empties or Escape is pressed
    // on the title.
    void MainLoop();

    // One frame body after the kit's flip/messages/clear; false when the loop is to end.
    bool RunFrame();

    // The scene instance for a SceneId 0..6.
    SceneClass* SceneFor(int32_t id) const;
    const std::deque<SceneClass*>& Stack() const { return SceneStack; }

    // Optional timing of Update and Draw, for the headless runner's statistics.
    std::function<void(double updateMs, double drawMs)> OnFrameTimed;

private:
    void CarryOutSceneRequest();
    bool ApplyEscapeRule();
    void PushAndEnter(int32_t id);
    void PopWithLeave();

    std::deque<SceneClass*> SceneStack;
    S_TitleClass* TitleScene;
    S_ModeSelectClass* ModeSelectScene;
    S_MainGameClass* MainGameScene;
    S_GameOverClass* GameOverScene;
    S_GameOverClass* GameClearScene;
    S_GameOverClass* GameClearRinneScene;
    S_ScoreClass* ScoreScene;
};
