/*
 * Resets the shared state; MapReset reseeds chunk draws from GameTime, so a fixed time repeats
 * runs.
 */
#include "game/GameState.h"

#include "frame/Bgm.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "input/InputState.h"

void ResetGameState() {
    GameMode = 0;
    MapReset();
    NextScene = -1;
    ReplaceScene = 0;
    BgmState = 0;
    CurrentBgm = 0;
    ResetInputState();
}
