// The desktop operations: the window, the master and group volumes; the save folder is with the
// file operations, the screen grab with the drawing.
#include "kit/KitDesktop.h"

#include <algorithm>

#include "kit/audio/Audio.h"
#include "kit/audio/MasterVolume.h"
#include "kit/base/KitSettings.h"
#include "kit/driver/KitState.h"
#include "kit/input/ScanCodes.h"

void KitSetWindowSize(int width, int height) {
    kit::Settings().Width = std::clamp(width, SmallestWindowSide, LargestWindowSide);
    kit::Settings().Height = std::clamp(height, SmallestWindowSide, LargestWindowSide);
}

bool KitGetWindowPlace(bool* fullScreen, int* width, int* height) {
    const kit::WindowReport& window = kit::ReportedWindow();
    if (!window.Open) return false;
    if (fullScreen) *fullScreen = window.FullScreen;
    if (width) *width = window.Width;
    if (height) *height = window.Height;
    return true;
}

// Before KitInit there is no window yet: the calls choose how it opens, at any scale, since the
// display is not known yet.
void KitSetFullScreen(bool on) {
    if (kit::Driver* driver = kit::ActiveDriver()) {
        driver->SetFullScreen(on);
    } else {
        kit::Settings().Windowed = !on;
    }
}

void KitSetWindowScale(int scale) {
    if (kit::Driver* driver = kit::ActiveDriver()) {
        driver->SetWindowScale(scale);
        return;
    }
    scale = std::clamp(scale, 1, LargestWindowSide / kit::ScreenWidth);
    kit::Settings().Windowed = true;
    KitSetWindowSize(kit::ScreenWidth * scale, kit::ScreenHeight * scale);
}

int KitMaxWindowScale() {
    const kit::Driver* driver = kit::ActiveDriver();
    return driver ? driver->MaxWindowScale() : 1;
}

bool KitTakeFocusLoss() {
    const bool lost = kit::ReportedWindow().FocusLost;
    kit::ReportedWindow().FocusLost = false;
    return lost;
}

void KitSetRunWhileInactive(bool run) { kit::Settings().RunWhileInactive = run; }

const char* KitKeyName(int scanCode) { return kit::ScanCodeName(scanCode); }

int KitKeyByName(const char* name) { return kit::ScanCodeByName(name); }

void KitSetMasterVolume(int level, bool muted) { kit::audio::SetMasterVolume(level, muted); }

void KitGetMasterVolume(int* level, bool* muted) {
    if (level) *level = kit::audio::MasterLevel();
    if (muted) *muted = kit::audio::MasterMuted();
}

void KitSetGroupVolumes(int music, int effects) {
    kit::audio::SetGroupVolumes(music, effects);
    kit::audio::ApplyGroupGains();
}

void KitGetGroupVolumes(int* music, int* effects) { kit::audio::GetGroupVolumes(music, effects); }
