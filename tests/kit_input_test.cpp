// Keyboard and joypad input at the kit's edge: SDL scancodes become DirectInput scan codes, the
// kit's own shortcuts stay out of the game's keys, and scripted input reaches the kit calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <set>
#include <string>

#include "TestKit.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "kit/platform/WindowSystem.h"
#include "kit/input/Joypads.h"
#include "kit/input/KeyboardFilter.h"
#include "kit/input/ScanCodes.h"

namespace {

struct KeyCase {
    SDL_Scancode Sdl;
    const char* Name;
    int Code;
};

// Every key the default bindings and the menus use, plus the Japanese keyboard's own keys.
constexpr KeyCase Keys[] = {
    {SDL_SCANCODE_A, "A", 0x1E},          {SDL_SCANCODE_S, "S", 0x1F},
    {SDL_SCANCODE_D, "D", 0x20},          {SDL_SCANCODE_Y, "Y", 0x15},
    {SDL_SCANCODE_H, "H", 0x23},          {SDL_SCANCODE_J, "J", 0x24},
    {SDL_SCANCODE_G, "G", 0x22},          {SDL_SCANCODE_PERIOD, "PERIOD", 0x34},
    {SDL_SCANCODE_SLASH, "SLASH", 0x35},  {SDL_SCANCODE_BACKSLASH, "BACKSLASH", 0x2B},
    {SDL_SCANCODE_UP, "UP", 0xC8},        {SDL_SCANCODE_DOWN, "DOWN", 0xD0},
    {SDL_SCANCODE_RIGHT, "RIGHT", 0xCD},  {SDL_SCANCODE_LEFT, "LEFT", 0xCB},
    {SDL_SCANCODE_3, "3", 0x04},          {SDL_SCANCODE_4, "4", 0x05},
    {SDL_SCANCODE_ESCAPE, "ESCAPE", 0x01}, {SDL_SCANCODE_RETURN, "RETURN", 0x1C},
    {SDL_SCANCODE_SPACE, "SPACE", 0x39},  {SDL_SCANCODE_COMMA, "COMMA", 0x33},
    {SDL_SCANCODE_MINUS, "MINUS", 0x0C},  {SDL_SCANCODE_LSHIFT, "LSHIFT", 0x2A},
    {SDL_SCANCODE_RSHIFT, "RSHIFT", 0x36}, {SDL_SCANCODE_LCTRL, "LCONTROL", 0x1D},
    {SDL_SCANCODE_Z, "Z", 0x2C},          {SDL_SCANCODE_0, "0", 0x0B},
    {SDL_SCANCODE_1, "1", 0x02},          {SDL_SCANCODE_F1, "F1", 0x3B},
    {SDL_SCANCODE_F10, "F10", 0x44},      {SDL_SCANCODE_F12, "F12", 0x58},
    {SDL_SCANCODE_KP_ENTER, "NUMPADENTER", 0x9C}, {SDL_SCANCODE_KP_0, "NUMPAD0", 0x52},
    {SDL_SCANCODE_LANG5, "KANJI", 0x94},  {SDL_SCANCODE_INTERNATIONAL2, "KANA", 0x70},
    {SDL_SCANCODE_INTERNATIONAL4, "CONVERT", 0x79}, {SDL_SCANCODE_INTERNATIONAL5, "NOCONVERT", 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, "YEN", 0x7D}, {SDL_SCANCODE_INTERNATIONAL1, "ABNT_C1", 0x73},
};

// Both lookups are checked against the same row, so a key that arrives as an SDL event and a key
// named in a binding end up as one DirectInput code. The row's name goes into each failure message
// to show which key broke.
TEST(KitScanCodes, SdlScancodesAndNamesGiveDirectInputCodes) {
    for (const KeyCase& k : Keys) {
        EXPECT_EQ(kit::ScanCodeFromSdl(k.Sdl), k.Code) << k.Name;
        EXPECT_EQ(KitScanCodeByName(k.Name), k.Code) << k.Name;
    }
}

TEST(KitScanCodes, EveryLetterDigitAndFunctionKeyHasItsOwnCode) {
    std::set<int> codes;
    // Each name must give a positive code equal to the one its SDL scancode gives. Codes are
    // gathered in a set, so two keys that share a code leave the set smaller than the count of
    // keys.
    auto expectNamed = [&](const std::string& name, SDL_Scancode sdl) {
        const int code = KitScanCodeByName(name.c_str());
        EXPECT_GT(code, 0) << name;
        EXPECT_EQ(kit::ScanCodeFromSdl(sdl), code) << name;
        codes.insert(code);
    };
    // Letters and the digits 1 to 9 are reached by offset from SDL_SCANCODE_A and SDL_SCANCODE_1.
    // '0' is checked on its own against SDL_SCANCODE_0.
    for (char c = 'A'; c <= 'Z'; ++c) expectNamed(std::string(1, c), static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A')));
    for (char c = '1'; c <= '9'; ++c) expectNamed(std::string(1, c), static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1')));
    expectNamed("0", SDL_SCANCODE_0);
    // F11 and F12 are counted from SDL_SCANCODE_F11. For example, f = 12 gives SDL_SCANCODE_F11 +
    // 1.
    for (int f = 1; f <= 12; ++f)
        expectNamed("F" + std::to_string(f), f <= 10 ? static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + f - 1)
                                                     : static_cast<SDL_Scancode>(SDL_SCANCODE_F11 + f - 11));
    // 26 letters, 10 digits and 12 function keys make 48 distinct codes. A duplicate anywhere
    // gives fewer.
    EXPECT_EQ(codes.size(), 26u + 10u + 12u);
}

TEST(KitScanCodes, UnknownNamesAndKeysGiveNothing) {
    // Names are matched exactly: a lower-case letter, a "DIK_" prefix, a trailing space, a
    // function key the table lacks, a pad binding and the empty string all give -1, and so does a
    // null name.
    for (const char* name : {"", "a", "DIK_A", "F25", "ENTER ", "PAD1:B1"}) EXPECT_EQ(KitScanCodeByName(name), -1) << name;
    EXPECT_EQ(KitScanCodeByName(nullptr), -1);
    // An SDL scancode with no code gives 0 rather than -1. This holds for a negative value and for
    // the SDL_NUM_SCANCODES sentinel as well.
    EXPECT_EQ(kit::ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(kit::ScanCodeFromSdl(static_cast<SDL_Scancode>(-3)), 0);
    EXPECT_EQ(kit::ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

// SDL's key state as the kit reads it, with the given keys down.
struct KeyState {
    // The array is indexed by SDL scancode, one byte per key, and 1 marks a key as down.
    Uint8 State[SDL_NUM_SCANCODES] = {};
    KeyState(std::initializer_list<SDL_Scancode> down) {
        for (SDL_Scancode s : down) State[s] = 1;
    }
    // The filter fills a 256-entry buffer indexed by DirectInput code. Only the indices left
    // nonzero are returned, so the tests compare which keys reach the game and not their byte
    // values.
    std::set<int> Read(const kit::KeyboardFilter& filter) const {
        char buffer[256] = {};
        filter.Read(State, SDL_NUM_SCANCODES, buffer);
        std::set<int> codes;
        for (int i = 0; i < 256; ++i)
            if (buffer[i]) codes.insert(i);
        return codes;
    }
};

TEST(KitKeyboardFilter, FullScreenShortcutsToggleOnceAndNeverReachTheGame) {
    using kit::Shortcut;
    kit::KeyboardFilter filter;
    // Left Alt, Return and A are all held. Return takes part in the shortcut, and A is an ordinary
    // game key.
    const KeyState altEnter{SDL_SCANCODE_LALT, SDL_SCANCODE_RETURN, SDL_SCANCODE_A};
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_RETURN, KMOD_LALT, false), Shortcut::FullScreen);
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_RETURN, KMOD_LALT, true), Shortcut::None)
        << "a held key's repeats do not toggle again";
    // Alt (0x38) and A (0x1E) reach the game. Return (0x1C) is withheld because the shortcut owns
    // it.
    EXPECT_EQ(altEnter.Read(filter), (std::set<int>{0x38, 0x1E}));
    // Alt let go first: Return is still the shortcut's until it comes up.
    EXPECT_EQ((KeyState{SDL_SCANCODE_RETURN}.Read(filter)), std::set<int>{});
    // KeyUp releases the shortcut's claim on Return. Without it, the plain Return pressed next
    // would still be hidden from the game.
    filter.KeyUp(SDL_SCANCODE_RETURN);
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_RETURN, KMOD_NONE, false), Shortcut::None) << "plain Return is a game key";
    EXPECT_EQ((KeyState{SDL_SCANCODE_RETURN}.Read(filter)), std::set<int>{0x1C});

    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_F11, KMOD_NONE, false), Shortcut::FullScreen);
    // F11 stays hidden while F12 (0x58) passes, so the filter withholds only the key the shortcut
    // owns.
    EXPECT_EQ((KeyState{SDL_SCANCODE_F11, SDL_SCANCODE_F12}.Read(filter)), std::set<int>{0x58});
    filter.KeyUp(SDL_SCANCODE_F11);
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_F11, KMOD_NONE, false), Shortcut::FullScreen) << "F11 is always the kit's";
    // Right Alt with keypad Enter is a full-screen shortcut too.
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT, false), Shortcut::FullScreen);
}

TEST(KitKeyboardFilter, VolumeKeysAreTheKitsAndRepeatDoesNothing) {
    using kit::Shortcut;
    kit::KeyboardFilter filter;
    // F8, F9 and F10 give Mute, VolumeDown and VolumeUp. A repeat of F10 gives None, so holding
    // the key does not keep changing the volume.
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_F8, KMOD_NONE, false), Shortcut::Mute);
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_F9, KMOD_NONE, false), Shortcut::VolumeDown);
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_F10, KMOD_NONE, false), Shortcut::VolumeUp);
    EXPECT_EQ(filter.KeyDown(SDL_SCANCODE_F10, KMOD_NONE, true), Shortcut::None);
    // Of the four keys held, only P (0x19) reaches the game.
    EXPECT_EQ((KeyState{SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_P}.Read(filter)),
              std::set<int>{0x19})
        << "held volume keys never reach the bindings";
}

class KitScriptedInputTest : public ::testing::Test {
protected:
    // Every one of the 256 keys and bits 0 to 27 of pads 1 to 4 are cleared, so each test starts
    // with nothing pressed. Touching all four pads here is what makes the pad test read a count of
    // 4.
    void SetUp() override {
        EnsureHeadlessKit();
        for (int k = 0; k < 256; ++k) KitHeadlessSetKey(k, false);
        for (int pad = 1; pad <= 4; ++pad)
            for (int bit = 0; bit < 28; ++bit) KitHeadlessSetPadBit(pad, bit, false);
    }
};

TEST_F(KitScriptedInputTest, KeysSetByScanCodeShowInTheKeyState) {
    KitHeadlessSetKey(0x1E, true);
    KitHeadlessSetKey(0xC8, true);
    KitHeadlessSetKey(0xC8, false);
    // Keys 0x00 to 0xFF are accepted, while 256 and -1 fall outside and change nothing.
    KitHeadlessSetKey(0xFF, true);
    KitHeadlessSetKey(256, true);  // out of range: ignored
    KitHeadlessSetKey(-1, true);
    char keys[256];
    // The buffer is filled with 7 first, so any entry KitGetKeyStateAll leaves unwritten shows up
    // as a failure.
    std::memset(keys, 7, sizeof keys);
    ASSERT_EQ(KitGetKeyStateAll(keys), 0);
    // Only 0x1E and 0xFF are left down. 0xC8 was set and then cleared.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], i == 0x1E || i == 0xFF ? 1 : 0) << i;
    KitHeadlessSetKey(0xFF, false);
}

TEST_F(KitScriptedInputTest, PadBitsAndCountFollowTheScript) {
    // The fixture has touched all four pads, so all are attached.
    EXPECT_EQ(KitGetJoypadCount(), 4);
    KitHeadlessSetPadBit(2, 0, true);   // down
    KitHeadlessSetPadBit(2, 5, true);   // button 2
    KitHeadlessSetPadBit(2, 27, true);  // button 24
    KitHeadlessSetPadBit(2, 28, true);  // no such input
    KitHeadlessSetPadBit(5, 1, true);   // no such pad
    // Bit n of a pad's state is 1 << n. Here bits 0, 5 and 27 give 0x08000021. Bit 28 and pad 5
    // were ignored.
    EXPECT_EQ(KitGetJoypadState(2), (1 << 0) | (1 << 5) | (1 << 27));
    EXPECT_EQ(KitGetJoypadState(1), 0);
    KitHeadlessSetPadBit(2, 5, false);
    EXPECT_EQ(KitGetJoypadState(2), (1 << 0) | (1 << 27));
    // Pad numbers outside 1 to 4 read as 0.
    for (int pad : {0, 5, -1}) EXPECT_EQ(KitGetJoypadState(pad), 0) << pad;
}

// The controller subsystem that fails until the test lets it start for real.
bool ControllersMayStart = false;
// Counts every attempt to start. The attempt fails while ControllersMayStart is false and
// otherwise defers to the real start.
int ControllerStarts = 0;
bool StartControllersWhenLet() {
    ++ControllerStarts;
    return ControllersMayStart && kit::Joypads::StartControllers();
}

TEST(KitJoypads, AFailedStartIsSaidOnceAndTriedAgainWhenAPadIsPluggedIn) {
    const std::string devices = MakeTempDir("pads");
    // A file created in the device folder stands for a pad being plugged in.
    auto plug = [&](const char* name) { std::ofstream(devices + "/" + name) << ""; };
    ControllersMayStart = false;
    ControllerStarts = 0;
    // Log output is set to 1 before stderr is captured, and the warning line is looked for in what
    // is captured.
    KitSetLogOutput(1);
    kit::Joypads pads(StartControllersWhenLet, devices);

    testing::internal::CaptureStderr();
    pads.Start();
    pads.Poll();
    plug("event7");
    pads.Poll();
    const std::string said = testing::internal::GetCapturedStderr();
    // Exactly one line across Start and both Polls: the failure is reported once and not again
    // when the retry also fails.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("joypads do not start"), std::string::npos) << said;
    EXPECT_NE(said.find("trying again when a pad is plugged in"), std::string::npos) << said;
    // The call at Start plus the retry for event7 make 2. The first Poll, with no new device, does
    // not try again.
    EXPECT_EQ(ControllerStarts, 2) << "once at the start, once for the pad plugged in, not every frame";
    EXPECT_FALSE(pads.Started());

    ControllersMayStart = true;
    // Once starts are allowed, the new js0 file brings a third try, and that one succeeds.
    plug("js0");
    pads.Poll();
    EXPECT_TRUE(pads.Started());
    EXPECT_EQ(ControllerStarts, 3);
    pads.Stop();
    KitSetLogOutput(0);
    std::filesystem::remove_all(devices);
}

}  // namespace

TEST(QuietInputMethodTest, TheUsersComposeSettingComesBackAfterTheWindowStarts) {
    // The loop runs once with XCOMPOSEFILE set and once with it unset.
    for (const char* users : {"/home/player/.XCompose", static_cast<const char*>(nullptr)}) {
        if (users)
            setenv("XCOMPOSEFILE", users, 1);
        else
            unsetenv("XCOMPOSEFILE");
        {
            // While this object lives, XCOMPOSEFILE points at /dev/null. When the block ends, the
            // object restores the user's value, or leaves the variable unset if it was unset
            // before.
            const platform::QuietInputMethod quiet;
            ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
            EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
        }
        const char* after = std::getenv("XCOMPOSEFILE");
        if (users)
            EXPECT_STREQ(after, users);
        else
            EXPECT_EQ(after, nullptr);
    }
}
