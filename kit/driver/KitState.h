// State of the kit shared by its parts: the settings made before KitInit, the driver choice and
// the kit's own messages.
#pragma once

#include <string>

#include "kit/KitHeadless.h"

namespace kit {

// Set by the Kit*Set* calls before KitInit; kept for the whole process.
struct WindowSettings {
    bool Windowed = false;
    std::string Title;
    int IconId = 0;
    bool Resizable = false;
    bool Fit = false;
    bool LogOutput = true;
};
WindowSettings& Settings();

// Chosen by KitUseHeadless before KitInit; kept for the whole process.
bool HeadlessSelected();
const KitHeadlessOptions& HeadlessOptions();

// A message of the kit on standard error. With the kit's log switched off only the first message
// of the process is written, so a broken set-up costs the player one line at most.
void Warn(const std::string& message);

void ClearLoadLog();

// The headless screen with every queued drawing applied; nullptr without the headless driver.
struct SDL_Surface* ScreenForReadBack();

}  // namespace kit
