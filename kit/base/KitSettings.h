// What every part of the kit shares: the settings made before KitInit, what the window driver
// reports back about the window, and the kit's own messages.
#pragma once

#include <string>

namespace kit {

// Set by the Kit*Set* calls before KitInit; kept for the whole process.
struct WindowSettings {
    bool Windowed = false;
    std::string Title;
    int IconId = 0;
    bool Resizable = false;
    bool Fit = false;
    bool LogOutput = true;
    int Width = 640;   // the window's size in windowed mode
    int Height = 480;
    bool RunWhileInactive = false;  // no waiting for the focus (KitSetRunWhileInactive)
};
WindowSettings& Settings();

// What the window driver reports back about the window, for the game to keep in its settings.
struct WindowReport {
    bool Open = false;
    bool FullScreen = false;
    int Width = 640;          // last size in windowed mode
    int Height = 480;
    bool FocusLost = false;   // set at every loss of focus, cleared when the game takes it
};
WindowReport& ReportedWindow();

// A message of the kit on standard error. With the kit's log switched off only the first message
// of the process is written, so a broken set-up costs the player one line at most.
void Warn(const std::string& message);

}  // namespace kit
