/*
 * The window presents first; if that fails, the input's present is skipped.
 */
#include "kit/driver/desktop/ScriptedWindowDriver.h"

namespace kit {

int ScriptedWindowDriver::Present() {
    if (Window.Present() != 0) return -1;
    return Input.Present();
}

}  // namespace kit
