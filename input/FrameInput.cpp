/*
 * Turns the bound devices into a packed FrameInput and counts holds from it. DevicePlayerBits
 * tests each action's key and pad binding against the sampled hold counters, DeviceInput packs
 * every player, and CountActionHolds turns any FrameInput into per-action hold counters.
 */
#include "input/FrameInput.h"

uint32_t DevicePlayerBits(int player) {
    uint32_t bits = 0;
    for (int a = 0; a < ActionCount; ++a) {
        const int32_t k = InputState.KeyBinding[player][a];
        const int32_t s = InputState.PadBinding[player][a];
        // A binding of -1 or one outside the tables never counts as held.
        const bool keyHeld = k >= 0 && k < 256 && InputState.KeyHold[k] > 0;
        const bool padHeld = s >= 0 && s < PadSlotCount && InputState.PadHold[player][s] > 0;
        if (keyHeld || padHeld) bits |= 1u << a;
    }
    return bits;
}

FrameInput DeviceInput() {
    FrameInput input = 0;
    for (int p = 0; p < PlayerCount; ++p) input = WithPlayerBits(input, p, DevicePlayerBits(p));
    return input;
}

void CountActionHolds(FrameInput input) {
    for (int p = 0; p < PlayerCount; ++p) {
        for (int a = 0; a < ActionCount; ++a) {
            int32_t& counter = InputState.ActionHold[p][a];
            counter = ActionDown(input, p, static_cast<PlayerAction>(a)) ? counter + 1 : 0;
        }
    }
}
