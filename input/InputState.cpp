/*
 * Holds the global input state and advances it one frame at a time. SampleKeyboard and SamplePads
 * turn raw device state, or a RawInput set through ReplaceDevices, into hold counters.
 * UpdateActions then derives per-player action counters from those through the bindings, so both
 * samples must run before it in a frame.
 */
#include "input/InputState.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "input/FrameInput.h"
#include "kit/Kit.h"

namespace {

constexpr int32_t DefaultKeyBinding[PlayerCount][ActionCount] = {
    {0x1E, 0x1F, 0x20, 0x15, 0x23, 0x24, 0x22},  // A S D / Y H J G
    {0x34, 0x35, 0x2B, 0xC8, 0xD0, 0xCD, 0xCB},  // . / \ and the arrows
    {0x04, -1, -1, -1, -1, -1, -1},              // 3 on the main row
    {0x05, -1, -1, -1, -1, -1, -1},              // 4 on the main row
};
constexpr int32_t DefaultPadBinding[ActionCount] = {0, 1, 3, 10, 11, 12, 13};

}  // namespace

InputStateData DefaultInputState() {
    InputStateData s;
    // The memset zeroes every counter and each field not set below before the default tables are
    // copied in.
    std::memset(&s, 0, sizeof s);
    for (int p = 0; p < PlayerCount; ++p) {
        for (int a = 0; a < ActionCount; ++a) {
            s.KeyBinding[p][a] = DefaultKeyBinding[p][a];
            // Every player starts with the same pad binding; only the key bindings differ by
            // player.
            s.PadBinding[p][a] = DefaultPadBinding[a];
        }
    }
    s.ConfigColumn = 4;
    s.ConfigRow = 0;
    s.ConfigRowCount = 3;
    std::fill(std::begin(s.ConfigSignImages), std::end(s.ConfigSignImages), -1);
    std::fill(std::begin(s.ConfigItemImages), std::end(s.ConfigItemImages), -1);
    return s;
}

namespace {

// A counter holds the number of consecutive frames held: three frames down give 1, 2, 3, and a
// release gives 0.
int32_t Count(int32_t counter, bool down) { return down ? counter + 1 : 0; }

const RawInput* Replacement = nullptr;

}  // namespace

InputStateData InputState = DefaultInputState();

const int32_t PadSlotBit[PadSlotCount] = {5, 6, 7, 4, 11, 10, 9, 8, 12, 13, 3, 0, 2, 1};

void ResetInputState() { InputState = DefaultInputState(); }

// Passing null returns to the real devices; only the pointer is stored, so the RawInput must stay
// alive while it is set.
void ReplaceDevices(const RawInput* input) { Replacement = input; }

void SampleKeyboard() {
    char keys[256];
    if (Replacement)
        std::memcpy(keys, Replacement->Keys, sizeof keys);
    else
        KitGetKeyStateAll(keys);
    for (int i = 0; i < 256; ++i) InputState.KeyHold[i] = Count(InputState.KeyHold[i], keys[i] != 0);
}

void SamplePads() {
    for (int p = 0; p < PlayerCount; ++p) {
        // The kit numbers joypads from 1, so player p reads joypad p + 1.
        const int32_t mask = Replacement ? Replacement->PadBits[p] : KitGetJoypadState(p + 1);
        for (int s = 0; s < PadSlotCount; ++s) {
            // PadSlotBit gives, for each slot, the bit of the joypad mask that slot reads.
            const bool down = (mask >> PadSlotBit[s]) & 1;
            InputState.PadHold[p][s] = Count(InputState.PadHold[p][s], down);
        }
    }
    InputState.JoypadCount = Replacement ? Replacement->PadCount : KitGetJoypadCount();
}

void UpdateActions() { CountActionHolds(DeviceInput()); }

int32_t AnyPlayerAction(int32_t action) {
    int32_t largest = 0;
    // The longest current hold of the action over all players, or 0 when no player holds it.
    for (int p = 0; p < PlayerCount; ++p) largest = std::max(largest, InputState.ActionHold[p][action]);
    return largest;
}
