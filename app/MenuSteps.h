// The held directions of the game's own menus (the pause menu, the options): a direction acts at
// once and then every 15 frames while held, as on every other menu of the game. A menu that opens
// while a player is running right waits until the directions are let go, so the run's input does
// not move its cursor.
#pragma once

#include <cstdint>

class MenuSteps {
public:
    // From the next frame on, directions count only once all of them have been let go.
    void WaitForRelease() { Armed = false; }
    // This frame's step along one axis: +1 while `plus` is held, -1 while `minus` is, else 0.
    int Along(int32_t plus, int32_t minus);
    // After the frame's Along calls.
    void EndFrame();

private:
    int Wait = 0;
    bool Armed = false;
};
