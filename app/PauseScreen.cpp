#include "app/PauseScreen.h"

#include "input/SystemButtons.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "manifest/DataManifest.h"

namespace {

constexpr int Dimmed = 100;

}  // namespace

void PauseScreen::AfterFrame(bool mainGameOnTop, bool focusLost) {
    if (!mainGameOnTop) {
        Paused = false;
        return;
    }
    const bool toggle = PausePressed();
    if (Paused) {
        Paused = !toggle;
        return;
    }
    if (!toggle && !focusLost) return;
    if (Picture == -1) Picture = KitLoadImage(Data::PausePicture, 0);
    Frozen = KitGrabScreen();
    Paused = true;
}

void PauseScreen::Draw() const {
    KitSetDrawBright(Dimmed, Dimmed, Dimmed);
    KitDrawImageRotated(320, 240, 1.0, 0.0, Frozen, 0, 0);
    KitSetDrawBright(255, 255, 255);
    KitDrawImageRotated(320, 240, 1.0, 0.0, Picture, 1, 0);
}
