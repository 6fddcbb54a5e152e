/*
 * Drives the pause band. Open grabs the screen into Frozen for the backdrop, Update moves a cursor
 * over four items and returns a PauseChoice, and Draw shows the dimmed picture with the band above
 * it. A choice made with jump is stored in Chosen and returned on a later frame, once jump reads
 * 0.
 */
#include "app/PauseScreen.h"

#include "frame/ScreenWords.h"
#include "input/InputState.h"
#include "input/SystemButtons.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"

namespace {

constexpr int CourseBright = 150;
constexpr int BandHeight = 80;
constexpr int ItemCount = 4;
constexpr int ItemLeft[ItemCount] = {44, 196, 348, 500};
constexpr int ItemY = 18;
constexpr int HintY = 50;

}  // namespace

void PauseScreen::Open() {
    Frozen = KitGrabScreen();
    Paused = true;
    Cursor = 0;
    Chosen = PauseChoice::None;
    Steps.WaitForRelease();
}

PauseChoice PauseScreen::Update() {
    if (Chosen != PauseChoice::None) {
        // While jump still reads nonzero the stored choice is held and None is returned.
        if (AnyPlayerAction(ActJump) != 0) return PauseChoice::None;
        const PauseChoice chosen = Chosen;
        Chosen = PauseChoice::None;
        return chosen;
    }
    // P, Start or special leaves at once, without waiting for a release.
    if (PausePressed() || AnyPlayerAction(ActSpecial) == 1) return PauseChoice::Continue;
    // Both axes move the same cursor, so right and down on the same frame step it by two.
    const int step = Steps.Along(ActRight, ActLeft) + Steps.Along(ActDown, ActUp);
    Steps.EndFrame();
    Cursor = (Cursor + step + ItemCount) % ItemCount;
    // The cursor maps onto the enum in order: 0 Continue, 1 Retry, 2 Options, 3 Title.
    if (AnyPlayerAction(ActJump) == 1) Chosen = static_cast<PauseChoice>(static_cast<int>(PauseChoice::Continue) + Cursor);
    return PauseChoice::None;
}

void PauseScreen::Draw() const {
    KitSetDrawBright(CourseBright, CourseBright, CourseBright);
    KitDrawImageRotated(320, 240, 1.0, 0.0, Frozen, 0, 0);
    KitSetDrawBright(255, 255, 255);
    KitDrawBox(0, 0, 640, BandHeight, KitGetColor(12, 12, 40), 1);
    KitDrawLine(0, BandHeight, 640, BandHeight, KitGetColor(240, 200, 80), 2);
    const int chosen = KitGetColor(255, 220, 90);
    const int other = KitGetColor(200, 200, 220);
    for (int i = 0; i < ItemCount; ++i) {
        if (i == Cursor) KitDrawFormatString(ItemLeft[i] - 20, ItemY, chosen, "▶");
        KitDrawFormatString(ItemLeft[i], ItemY, i == Cursor ? chosen : other, "%s", Words().PauseItems[i]);
    }
    KitDrawFormatString(44, HintY, KitGetColor(160, 160, 190), "%s", Words().PauseHint);
}
