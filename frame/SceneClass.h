// Every screen of the game is a scene; only the scene on top of the stack runs.
#pragma once

#include <cstdint>

// Scene indices for NextScene. SceneReturn asks to pop the top scene.
enum SceneId : int32_t {
    SceneTitle = 0,
    SceneModeSelect = 1,
    SceneMainGame = 2,
    SceneGameOver = 3,
    SceneGameClear = 4,
    SceneGameClearRinne = 5,
    SceneScore = 6,
    SceneReturn = 7,
};

class SceneClass {
public:
    // Each push: load pictures and sounds, reset all state, set up the music.
    virtual void Enter() = 0;
    // Just before the scene is popped.
    virtual void Leave() = 0;
    virtual void Update() = 0;
    // Right after Update, every frame the scene is on top.
    virtual void Draw() = 0;

    // Scenes are owned by GameApp and deleted at shutdown without Leave; they release nothing.
    virtual ~SceneClass() = default;
};

// The scene request of the current frame, carried out by the main loop after Draw.
// -1 = no request. Set by scenes during Update; a later write in the frame wins.
extern int32_t NextScene;
// 1 together with a NextScene of 0..6: the requested scene takes the current one's place.
extern uint8_t ReplaceScene;
