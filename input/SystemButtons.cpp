/*
 * Decides, from the hold counters, which system buttons went down in this frame. Only a counter of
 * exactly 1 counts, so holding a button does not repeat. The bindings are read on every call, so
 * rebinding on the configuration screens changes the result at once.
 */
#include "input/SystemButtons.h"

#include "input/InputState.h"

namespace {

bool KeyBoundByAnyone(int scanCode) {
    for (int p = 0; p < PlayerCount; ++p)
        for (int a = 0; a < ActionCount; ++a)
            if (InputState.KeyBinding[p][a] == scanCode) return true;
    return false;
}

bool SlotBoundBy(int player, int slot) {
    for (int a = 0; a < ActionCount; ++a)
        if (InputState.PadBinding[player][a] == slot) return true;
    return false;
}

bool PadSlotPressed(int slot) {
    for (int p = 0; p < PlayerCount; ++p)
        if (InputState.PadHold[p][slot] == 1 && !SlotBoundBy(p, slot)) return true;
    return false;
}

}  // namespace

bool PausePressed() {
    return (InputState.KeyHold[PauseScanCode] == 1 && !KeyBoundByAnyone(PauseScanCode)) || PadSlotPressed(StartPadSlot);
}

bool BackPressed() { return PadSlotPressed(BackPadSlot); }

bool EscapePressed() { return InputState.KeyHold[EscapeScanCode] == 1 || BackPressed(); }
