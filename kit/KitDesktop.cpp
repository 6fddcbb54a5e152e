// The desktop operations of the window; the save folder is with the file operations, the master
// volume with the sound, the screen grab with the drawing.
#include "kit/KitDesktop.h"

#include <algorithm>

#include "kit/driver/KitState.h"
#include "kit/input/ScanCodes.h"

namespace {

// Smaller than this the picture is no longer readable; larger than an 8K display. The window
// driver also fits the size into the display it opens on.
constexpr int SmallestSide = 160;
constexpr int LargestSide = 8192;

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

void KitSetRunWhileInactive(bool run) { kit::Settings().RunWhileInactive = run; }

const char* KitKeyName(int scanCode) { return kit::ScanCodeName(scanCode); }

int KitKeyByName(const char* name) { return kit::ScanCodeByName(name); }
