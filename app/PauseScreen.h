// The pause menu: P or a pad's Start, or the window losing the focus, stops a run under a band of
// four choices at the top of the screen, the course dimmed but in view below it, so a player who
// paused to look ahead sees what is coming. The run's scene gets neither Update nor Draw while
// paused, so it resumes exactly where it stopped.
#pragma once

#include "app/MenuSteps.h"

enum class PauseChoice { None, Continue, Retry, Options, Title };

class PauseScreen {
public:
    bool Active() const { return Paused; }
    // Stops the run on the picture of its last frame, with the cursor on Continue.
    void Open();
    void Close() { Paused = false; }
    // One paused frame: the cursor moves with left and right (or up and down); P, Start and
    // special continue at once. A choice made with jump is given when jump is let go, so the
    // press never reaches a character as the start of a jump.
    PauseChoice Update();
    void Draw() const;
    // The picture of the run as it stopped, for a screen opened from the pause.
    int Backdrop() const { return Frozen; }

private:
    bool Paused = false;
    int Frozen = -1;
    int Cursor = 0;
    PauseChoice Chosen = PauseChoice::None;  // by jump, waiting for its release
    MenuSteps Steps;
};
