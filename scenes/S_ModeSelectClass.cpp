/*
 * Runs the menu scene. Update and Draw dispatch on ModeState: the top menu, normal mode and
 * binding screens are handled here, while cooperation and the challenge list are plain functions
 * on the same fields. Moving a cursor saves the old position in a Prev field and sets RepeatWait
 * to MenuRepeatFrames. That wait both limits the repeat rate while a key is held and drives the
 * eased animation Draw plays until it counts down to 0. Jump on a mode writes GameMode and sets
 * NextScene, and special steps back one level.
 */
#include "scenes/S_ModeSelectClass.h"

#include <iterator>
#include <type_traits>

#include "frame/ScreenWords.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"
#include "scenes/ChallengeScreen.h"
#include "scenes/ConfigScreens.h"
#include "scenes/CoopScreen.h"
#include "scenes/MenuWheel.h"

int32_t ArrowBlink = 0;

namespace {

constexpr int32_t MenuItems = 4;
constexpr int TopMenuHintY = 350;  // where the later screens write theirs

// Held accepts any positive count from AnyPlayerAction and so repeats while the key is down;
// Pressed accepts only the count 1.
bool Held(int32_t action) { return AnyPlayerAction(action) >= 1; }
bool Pressed(int32_t action) { return AnyPlayerAction(action) == 1; }

// Brightness and scale of a top-menu item on its way from one place to another.
struct MenuLook {
    int32_t Bright;
    double Scale;
};
constexpr MenuLook FrontLook{255, 1.0};
constexpr MenuLook SideLook{120, 0.9};
constexpr MenuLook BackLook{60, 0.75};

// Linear blend: c = 0 gives `from`, and c = 1 gives `to`. FrontLook to SideLook at c = 0.5 gives
// brightness 255 + (int)(-67.5) = 188 and scale 0.95.
MenuLook Between(MenuLook from, MenuLook to, double c) {
    return {from.Bright + static_cast<int32_t>(c * (to.Bright - from.Bright)),
            from.Scale + c * (to.Scale - from.Scale)};
}

void DrawMenuItem(int32_t image, MenuSpot spot, MenuLook look) {
    KitSetDrawBright(look.Bright, look.Bright, look.Bright);
    KitDrawImageRotated(spot.X, spot.Y, look.Scale, 0.0, image, 1, 0);
}

void DrawPicture(int x, int y, double scale, int32_t image) { KitDrawImageRotated(x, y, scale, 0.0, image, 1, 0); }

}  // namespace

// Cubic ease-out: u runs from -1 to 0 as the wait drops from 15 to 0. With wait 10: t = 5, u =
// -2/3, and the result is 1 - 0.296 = 0.704, so most of the motion happens early.
double MenuEase(int32_t wait) {
    const double t = MenuRepeatFrames - wait;
    const double u = t / 15.0 - 1.0;
    return u * u * u + 1.0;
}

void S_ModeSelectClass::Enter() {
    MenuCursor = MenuPrev = ModeState = NormalChoice = NormalPrev = RepeatWait = 0;
    BackImage = KitLoadImage(Data::ModeSelectBackground, 0);
    // Fails the build if the card list and the image array ever differ in size.
    static_assert(std::size(Data::MenuCards) == std::extent_v<decltype(MenuItemImages)>);
    for (size_t i = 0; i < std::size(Data::MenuCards); ++i) MenuItemImages[i] = KitLoadImage(Data::MenuCards[i], 0);
    NormalImages[0] = KitLoadImage(Data::OnePlayerCard, 0);
    NormalImages[1] = KitLoadImage(Data::TwoPlayerCard, 0);
    ArrowImage = KitLoadImage(Data::MenuArrow, 0);
    LoadChallengeScreen(*this);
    LoadCoopScreen(*this);
    // The cooperation choices start over on each entry into the scene.
    for (int32_t p = 0; p < PlayerCount; ++p) CoopChoice[p] = CoopWait[p] = CoopPrev[p] = 0;
    ClearSound = KitLoadSound(Data::ClearJingle, 3, -1);
}

void S_ModeSelectClass::Leave() {}

void S_ModeSelectClass::Update() {
    switch (ModeState) {
        case StateTopMenu: UpdateTopMenu(); break;
        case StateNormalMode: UpdateNormalMode(); break;
        case StateCooperation: UpdateCoop(*this); break;
        case StatePadConfig: UpdatePadScreen(); break;
        case StateChallenge: UpdateChallenge(*this); break;
        case StateKeyConfig: UpdateKeyScreen(); break;
        default: break;
    }
}

void S_ModeSelectClass::UpdateTopMenu() {
    // Right is tested first and sets RepeatWait, so left cannot also move in the same frame.
    if (Held(ActRight) && RepeatWait == 0) {
        MenuPrev = MenuCursor;
        MenuCursor = (MenuCursor + 1) % MenuItems;
        RepeatWait = MenuRepeatFrames;
    }
    if (Held(ActLeft) && RepeatWait == 0) {
        MenuPrev = MenuCursor;
        // Adding 3 modulo 4 is one step left, so 0 becomes 3.
        MenuCursor = (MenuCursor + 3) % MenuItems;
        RepeatWait = MenuRepeatFrames;
    }
    if (RepeatWait > 0) --RepeatWait;
    if (Pressed(ActJump)) {
        switch (MenuCursor) {
            case 0: ModeState = StateNormalMode; break;
            case 1: ModeState = StateCooperation; break;
            case 2:
                ModeState = StatePadConfig;
                // Called on every entry into a binding screen, so an edit left beyond this
                // screen's rows is dropped.
                OpenConfigScreen(PadConfigRows());
                break;
            case 3:
                ModeState = StateChallenge;
                // MenuCursor is reused as the challenge index, so the top menu shows item 0 in
                // front when it returns.
                MenuCursor = 0;
                break;
            default: break;
        }
    }
    // Tested independently of jump, so a jump and a special in the same frame both take effect.
    if (Pressed(ActSpecial)) {
        NextScene = SceneReturn;
        MenuCursor = 0;
    }
}

void S_ModeSelectClass::UpdateNormalMode() {
    // Only two choices, so there is no wrap: right works only from 0 and left only from 1.
    if (Held(ActRight) && RepeatWait == 0 && NormalChoice == 0) {
        NormalPrev = 0;
        NormalChoice = 1;
        RepeatWait = MenuRepeatFrames;
    }
    if (Held(ActLeft) && RepeatWait == 0 && NormalChoice == 1) {
        NormalPrev = 1;
        NormalChoice = 0;
        RepeatWait = MenuRepeatFrames;
    }
    if (RepeatWait > 0) --RepeatWait;
    if (Pressed(ActJump)) {
        // GameMode 0 or 1 follows NormalChoice directly.
        GameMode = NormalChoice;
        NextScene = SceneMainGame;
    } else if (Pressed(ActSpecial)) {
        ModeState = StateTopMenu;
    }
}

void S_ModeSelectClass::UpdatePadScreen() {
    const int32_t result = UpdatePadConfig();
    if (result == -1) {
        ModeState = StateTopMenu;
    } else if (result == 1) {
        ModeState = StateKeyConfig;
        // Each switch between the two binding screens reopens the screen with its own row count.
        OpenConfigScreen(KeyConfigRows());
    }
}

void S_ModeSelectClass::UpdateKeyScreen() {
    if (UpdateKeyConfig() == -1) {
        ModeState = StatePadConfig;
        OpenConfigScreen(PadConfigRows());
    }
}

void S_ModeSelectClass::Draw() {
    // The special picture of challenge 8 was asked for this frame: a blank frame hides the switch.
    if (NextScene == SceneGameClearRinne) return;
    KitSetDrawBright(30, 30, 30);
    KitDrawImageRotated(320, 240, 1.0, 0.0, BackImage, 1, 0);
    KitSetDrawBright(255, 255, 255);
    // States 1 to 4 show the top-menu card with index state - 1, and the keyboard screen reuses
    // the joypad card, index 2.
    if (ModeState >= StateNormalMode && ModeState <= StateChallenge) {
        DrawPicture(320, 90, 1.5, MenuItemImages[ModeState - 1]);
    } else if (ModeState == StateKeyConfig) {
        DrawPicture(320, 90, 1.5, MenuItemImages[2]);
    }
    switch (ModeState) {
        case StateTopMenu: DrawTopMenu(); break;
        case StateNormalMode: DrawNormalMode(); break;
        case StateCooperation: DrawCoop(*this); break;
        case StatePadConfig: DrawPadConfig(); break;
        case StateChallenge: DrawChallenge(*this); break;
        case StateKeyConfig: DrawKeyConfig(); break;
        default: break;
    }
}

void S_ModeSelectClass::DrawTopMenu() const {
    // The card `offset` places after `from`: offset 0 is the front spot, 1 and 3 the sides, and 2
    // the back.
    auto item = [this](int32_t offset, int32_t from) { return MenuItemImages[(from + offset) % MenuItems]; };
    if (RepeatWait <= 0) {
        DrawMenuItem(item(0, MenuCursor), MenuItemSpot(0, 0, 0), FrontLook);
        DrawMenuItem(item(1, MenuCursor), MenuItemSpot(1, 0, 0), SideLook);
        DrawMenuItem(item(3, MenuCursor), MenuItemSpot(3, 0, 0), SideLook);
        DrawMenuItem(item(2, MenuCursor), MenuItemSpot(2, 0, 0), BackLook);
    } else {
        const double c = MenuEase(RepeatWait);
        // Same wrap rule as a one-step move. A right move from 0 to 1 gives -1, and a wrap from 3
        // to 0 gives 3, which becomes -1.
        int32_t d = MenuPrev - MenuCursor;
        if (d > 1) d = -1;
        if (d < -1) d = 1;
        auto spot = [&](int32_t k) { return MenuItemSpot(k, RepeatWait, d); };
        DrawMenuItem(item(0, MenuPrev), spot(0), Between(FrontLook, SideLook, c));
        // With d = -1 (a right move), the card after the old front moves to the front and the card
        // at offset 3 moves to the back; d = 1 is the mirror case.
        DrawMenuItem(item(1, MenuPrev), spot(1), Between(SideLook, d == 1 ? BackLook : FrontLook, c));
        DrawMenuItem(item(2, MenuPrev), spot(2), Between(BackLook, SideLook, c));
        DrawMenuItem(item(3, MenuPrev), spot(3), Between(SideLook, d == -1 ? BackLook : FrontLook, c));
    }
    KitSetDrawBright(255, 255, 255);
    KitSetBlendMode(0, 255);
    KitDrawFormatString(30, TopMenuHintY, KitGetColor(255, 255, 255), "%s", Words().TopMenuHint);
}

void S_ModeSelectClass::DrawNormalMode() const {
    const double x = 15.0 * MenuEase(RepeatWait);
    const int rise = static_cast<int>(17.0 * x);
    const int fall = static_cast<int>(17.0 * (15.0 - x));
    if (RepeatWait > 0) {
        KitSetBlendMode(1, fall);
        DrawPicture(320 + (NormalPrev - NormalChoice) * static_cast<int>(rise / 255.0 * 100.0), 240, 1.0,
                    NormalImages[NormalPrev]);
        KitSetBlendMode(1, rise);
        DrawPicture(320 + (NormalChoice - NormalPrev) * static_cast<int>(fall / 255.0 * 100.0), 240, 1.0,
                    NormalImages[NormalChoice]);
        // Setting 60 hides the arrow (60 / 60 is odd) for 60 frames after a move, until the
        // counter wraps to 0.
        ArrowBlink = 60;
    } else {
        DrawPicture(320, 240, 1.0, NormalImages[NormalChoice]);
        if (ArrowBlink / 60 % 2 == 0) {
            // The arrow stands on the side of the other choice: x 470 for choice 0, and x 170,
            // flipped, for choice 1.
            KitDrawImageRotated(470 - 300 * NormalChoice, 240, 2.0, 0.0, ArrowImage, 1, NormalChoice == 1 ? 1 : 0);
        }
        if (++ArrowBlink >= 120) ArrowBlink = 0;
    }
    KitSetBlendMode(0, 255);
    KitDrawFormatString(30, 350, KitGetColor(255, 255, 255), "%s", Words().PlayerCountHint);
}
