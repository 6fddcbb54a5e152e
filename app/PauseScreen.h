// Pausing the main game: P or a pad's Start, or the window losing the focus. While paused the
// main game's picture stands still, dimmed, under the pause picture; the scene gets neither Update
// nor Draw, so it resumes exactly where it stopped.
#pragma once

class PauseScreen {
public:
    bool Active() const { return Paused; }
    // After every frame: pauses or resumes by the pause buttons, and pauses on a lost focus, only
    // while the main game is on top; any other scene on top ends the pause.
    void AfterFrame(bool mainGameOnTop, bool focusLost);
    // The paused frame's picture.
    void Draw() const;

private:
    bool Paused = false;
    int Frozen = -1;    // the last picture drawn before the pause
    int Picture = -1;   // loaded at the first pause, so a game never paused loads nothing more
};
