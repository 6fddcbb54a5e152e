/*
 * Pad 0 goes to the headless keyboard, any other pad to that joypad's bit.
 */
#include "app/scripted/ScriptPresses.h"

#include "kit/KitHeadless.h"

void ApplyScriptInput(const ScriptInput& input, bool down) {
    if (input.Pad == 0)
        KitHeadlessSetKey(input.Code, down);
    else
        KitHeadlessSetPadBit(input.Pad, input.Code, down);
}
