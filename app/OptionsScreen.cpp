/*
 * Runs the options menu one frame at a time. Update reads the players' actions through MenuSteps,
 * moves the cursor over the rows and hands the frame's left or right step to Change. Change writes
 * the new value straight into the kit (volumes, full screen, scale) or switches the screen
 * language. No setting is held here: Change and DrawRow both read the volumes and the window's
 * state back from the kit, so the screen shows whatever the kit currently has. Open comes before
 * Update, because it resets the cursor and makes held directions wait for a release.
 */
#include "app/OptionsScreen.h"

#include <algorithm>
#include <cstdio>

#include "app/GameLanguage.h"
#include "input/InputState.h"
#include "input/SystemButtons.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"

namespace {

// Volumes move in tens, and DrawVolume draws one segment per step, so 100 / 10 gives ten segments.
constexpr int VolumeStep = 10;
constexpr int BackdropBright = 70;
constexpr int PanelLeft = 40, PanelTop = 96, PanelRight = 600, PanelBottom = 388;
constexpr int HeadingY = 112;
constexpr int FirstRowY = 154;
constexpr int RowHeight = 36;
constexpr int NameX = 80;
constexpr int ValueX = 360;
constexpr int HintY = 350;

struct WindowNow {
    bool FullScreen = false;
    int Scale = 1;
};

// The scale the window shows the picture at: the whole multiple of 640x480 that fits in it.
WindowNow CurrentWindow() {
    WindowNow now;
    int width = 640, height = 480;
    // When the kit gives no place, the 640x480 defaults stand and Scale stays 1. A 1920x1080
    // window gives min(3, 2) = 2, and a window narrower than 640 gives 0, which is raised to 1.
    if (KitGetWindowPlace(&now.FullScreen, &width, &height)) now.Scale = std::max(1, std::min(width / 640, height / 480));
    return now;
}

void DrawVolume(int x, int y, int level, int colour) {
    const int lit = KitGetColor(240, 200, 80);
    const int unlit = KitGetColor(70, 70, 90);
    // A segment is lit while its index is below level / VolumeStep. Level 70 lights seven
    // segments, and 75 lights the same seven, since integer division drops the 5.
    for (int i = 0; i < 100 / VolumeStep; ++i) {
        const int left = x + 14 * i;
        KitDrawBox(left, y + 2, left + 10, y + 14, i < level / VolumeStep ? lit : unlit, 1);
    }
    KitDrawFormatString(x + 150, y, colour, "%d", level);
}

}  // namespace

void OptionsScreen::Open(int backdrop) {
    Shown = true;
    Backdrop = backdrop;
    Cursor = MusicRow;
    // A direction still held from the screen that opened this one does not move the cursor on its
    // first frames.
    Steps.WaitForRelease();
}

OptionsExit OptionsScreen::Update() {
    // Leaving is checked first, so a frame that leaves changes no setting.
    if (PausePressed()) return OptionsExit::Resume;
    if (AnyPlayerAction(ActSpecial) == 1) return OptionsExit::Back;
    // Adding RowCount before the modulo keeps the result non-negative: from MusicRow, up gives (0
    // - 1 + 5) % 5 = 4, which is LanguageRow.
    Cursor = static_cast<Row>((Cursor + Steps.Along(ActDown, ActUp) + RowCount) % RowCount);
    const int step = Steps.Along(ActRight, ActLeft);
    // Called after both axes have been read this frame, since EndFrame follows the frame's Along
    // calls.
    Steps.EndFrame();
    // Jump is passed on only when AnyPlayerAction returns exactly 1 for it, so other values while
    // it is held do not turn a row over again.
    Change(step, AnyPlayerAction(ActJump) == 1);
    return OptionsExit::None;
}

void OptionsScreen::Change(int step, bool turnOver) {
    int music = 100, effects = 100;
    KitGetGroupVolumes(&music, &effects);
    const WindowNow window = CurrentWindow();
    switch (Cursor) {
        case MusicRow:
            // The result is clamped to 0..100: music at 100 stepping right stays 100, and at 0
            // stepping left stays 0.
            if (step) KitSetGroupVolumes(std::clamp(music + step * VolumeStep, 0, 100), effects);
            break;
        case EffectsRow:
            if (step) KitSetGroupVolumes(music, std::clamp(effects + step * VolumeStep, 0, 100));
            break;
        case FullScreenRow:
            // Either direction or jump flips the state the kit reports, since an on/off row has
            // only one other value.
            if (step || turnOver) KitSetFullScreen(!window.FullScreen);
            break;
        case ScaleRow:
            // One step per frame between 1 and the kit's largest scale, which is itself kept at
            // least 1: at scale 2 with a largest of 3, right gives 3, and another right stays 3.
            if (step) KitSetWindowScale(std::clamp(window.Scale + step, 1, std::max(1, KitMaxWindowScale())));
            break;
        case LanguageRow:
            if (step || turnOver) {
                // With two languages any change is a toggle; the callback, when set, lets its
                // owner keep the choice.
                const GameLanguage other = ScreenLanguage() == GameLanguage::English ? GameLanguage::Japanese
                                                                                     : GameLanguage::English;
                UseLanguage(other);
                if (LanguagePicked) LanguagePicked(other);
            }
            break;
        // RowCount is never a cursor value; it is listed so the switch names every enumerator.
        case RowCount: break;
    }
}

void OptionsScreen::Draw() const {
    KitSetDrawBright(BackdropBright, BackdropBright, BackdropBright);
    KitDrawImageRotated(320, 240, 1.0, 0.0, Backdrop, 0, 0);
    KitSetDrawBright(255, 255, 255);
    KitSetBlendMode(1, 220);
    KitDrawBox(PanelLeft, PanelTop, PanelRight, PanelBottom, KitGetColor(10, 10, 40), 1);
    KitSetBlendMode(0, 255);
    KitDrawBox(PanelLeft, PanelTop, PanelRight, PanelBottom, KitGetColor(240, 200, 80), 0);
    KitDrawFormatString(NameX - 20, HeadingY, KitGetColor(255, 220, 90), "%s", Words().OptionsHeading);
    // Rows sit 36 pixels apart from y = 154, so the fifth row, LanguageRow, is drawn at 154 + 36 *
    // 4 = 298.
    for (int row = 0; row < RowCount; ++row) DrawRow(row, FirstRowY + RowHeight * row);
    KitDrawFormatString(NameX - 20, HintY, KitGetColor(160, 160, 190), "%s", Words().OptionsHint);
}

void OptionsScreen::DrawRow(int row, int y) const {
    const bool chosen = row == Cursor;
    const int colour = chosen ? KitGetColor(255, 220, 90) : KitGetColor(200, 200, 220);
    if (chosen) KitDrawFormatString(NameX - 20, y, colour, "▶");
    KitDrawFormatString(NameX, y, colour, "%s", Words().OptionNames[row]);
    int music = 100, effects = 100;
    KitGetGroupVolumes(&music, &effects);
    // The kit's state is read again for every row drawn, so the values shown are the ones Change
    // just set.
    const WindowNow window = CurrentWindow();
    switch (row) {
        case MusicRow: DrawVolume(ValueX, y, music, colour); break;
        case EffectsRow: DrawVolume(ValueX, y, effects, colour); break;
        case FullScreenRow:
            KitDrawFormatString(ValueX, y, colour, "%s", window.FullScreen ? Words().On : Words().Off);
            break;
        case ScaleRow: KitDrawFormatString(ValueX, y, colour, "×%d", window.Scale); break;
        case LanguageRow:
            // The comparison is the index: 1 while the screen is in English, 0 otherwise.
            KitDrawFormatString(ValueX, y, colour, "%s", LanguageNames[ScreenLanguage() == GameLanguage::English]);
            break;
    }
}
