// The player's settings through a session: read and handed to the input state and the kit at
// start, compared with the game's state after every frame, and written once a change has settled
// (a window being dragged to a new size is written once, not sixty times a second).
#pragma once

#include <optional>
#include <string>

#include "app/GameLanguage.h"
#include "app/Settings.h"

class SettingsKeeper {
public:
    explicit SettingsKeeper(std::string path) : Path(std::move(path)) {}

    // Removes what a killed write of the file left, reads the file (one warning line on standard
    // error for each thing that cannot be read) and gives the bindings, window and volume to the
    // game. A full-screen choice on the command line holds for this session only.
    void Load(std::optional<bool> fullScreen);
    const GameSettings& Current() const { return Latest; }
    // The language the player picked in the game, to be kept (a --lang choice is not).
    void KeepLanguage(GameLanguage language);
    // After every frame: notes what the player changed; writes a second after the last change.
    // Only what this session changed is written: another game's changes in the file stay.
    void AfterFrame();
    // At the end of the session: writes a change not yet written.
    void Finish();

private:
    GameSettings Collect() const;
    void Write();

    std::string Path;
    GameSettings Written;    // what the session started with or last wrote
    GameSettings Latest;
    int QuietFrames = 0;
    bool WriteFailed = false;
    bool WindowSeen = false;  // the window's first report, its opening size, has been taken
};
