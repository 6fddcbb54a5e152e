// The desktop operations: the window, the master and group volumes; the save folder is with the
// file operations, the screen grab with the drawing.
#include "kit/KitDesktop.h"

#include <algorithm>

#include "kit/audio/MasterVolume.h"
#include "kit/base/KitSettings.h"
#include "kit/driver/KitState.h"
#include "kit/input/ScanCodes.h"

namespace {

// Smaller than this the picture is no longer readable; larger than any display there is.
constexpr int SmallestSide = 160;
constexpr int LargestSide = 16384;

}  // namespace

void KitSetWindowSize(int width, int height) {
    kit::Settings().Width = std::clamp(width, SmallestSide, LargestSide);
    kit::Settings().Height = std::clamp(height, SmallestSide, LargestSide);
}

bool KitGetWindowPlace(bool* fullScreen, int* width, int* height) {
    const kit::WindowReport& window = kit::ReportedWindow();
    if (!window.Open) return false;
    if (fullScreen) *fullScreen = window.FullScreen;
    if (width) *width = window.Width;
    if (height) *height = window.Height;
    return true;
}

bool KitTakeFocusLoss() {
    const bool lost = kit::ReportedWindow().FocusLost;
    kit::ReportedWindow().FocusLost = false;
    return lost;
}

const char* KitKeyName(int scanCode) { return kit::ScanCodeName(scanCode); }

int KitKeyByName(const char* name) { return kit::ScanCodeByName(name); }

void KitSetMasterVolume(int level, bool muted) { kit::audio::SetMasterVolume(level, muted); }

void KitGetMasterVolume(int* level, bool* muted) {
    if (level) *level = kit::audio::MasterLevel();
    if (muted) *muted = kit::audio::MasterMuted();
}

void KitSetGroupVolumes(int music, int effects) { kit::audio::SetGroupVolumes(music, effects); }
