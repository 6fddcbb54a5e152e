// A script's input handed to the headless kit, as the runner and the page's test hook both play it.
#pragma once

#include "input/InputScript.h"

// Presses or releases the key, or the joypad's bit, that `input` names.
void ApplyScriptInput(const ScriptInput& input, bool down);
