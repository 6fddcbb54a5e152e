// Raw keyboard and joypad state turned, once per frame, into per-player action hold counters.
// A counter is 0 while the input is up and n on the n-th consecutive frame it is down, so a press
// in this frame reads 1.
#pragma once

#include <cstdint>

enum PlayerAction : int32_t {
    ActJump = 0,
    ActSpecial = 1,
    ActChange = 2,
    ActUp = 3,
    ActDown = 4,
    ActRight = 5,
    ActLeft = 6,
};

constexpr int PlayerCount = 4;
constexpr int ActionCount = 7;
constexpr int PadSlotCount = 14;

struct InputStateData {
    int32_t KeyHold[256];                       // per DirectInput scan code
    int32_t PadHold[PlayerCount][PadSlotCount];  // per pad 0..3 and pad slot
    int32_t JoypadCount;                        // refreshed every frame
    int32_t ActionHold[PlayerCount][ActionCount];
    int32_t PadBinding[PlayerCount][ActionCount];  // pad slot of the player's own pad
    int32_t KeyBinding[PlayerCount][ActionCount];  // scan code, or -1 = no key
    // Configuration screens: the column being edited (4 = none), the row the next press goes
    // to, and the number of joypad rows. Kept for the whole process, never reset by a scene.
    int32_t ConfigColumn;
    int32_t ConfigRow;
    int32_t ConfigRowCount;
    int32_t ConfigSignImages[4];   // loaded by the title scene
    int32_t ConfigItemImages[7];   // loaded by the title scene
};

// The one input object. Holds the default bindings from program start; bindings change only on
// the configuration screens and are never saved.
extern InputStateData InputState;

// The joypad state bit that pad slot s reads.
extern const int32_t PadSlotBit[PadSlotCount];

// The raw state of the devices in one frame, as a replayed recording gives it.
struct RawInput {
    char Keys[256];                 // 1 while the key with that scan code is down
    int32_t PadBits[PlayerCount];   // KitGetJoypadState of pads 1..4
    int32_t PadCount;
};
// While set, sampling reads this instead of the keyboard and joypads; nullptr: the devices again.
void ReplaceDevices(const RawInput* input);

// The program-start values: default bindings, zero counters, no configuration column.
InputStateData DefaultInputState();
// Puts InputState back to its program-start values (defaults, zero counters).
void ResetInputState();
// Keyboard into KeyHold: first step of a frame.
void SampleKeyboard();
// Joypads into PadHold and JoypadCount: second step of a frame.
void SamplePads();
// Bindings into ActionHold: third step of a frame.
void UpdateActions();
// The largest counter of one action over the four players.
int32_t AnyPlayerAction(int32_t action);
