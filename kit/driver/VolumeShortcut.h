// The system keys for the volume (mute, down, up), the same in a window and in a page.
#pragma once

#include "kit/input/KeyboardFilter.h"

namespace kit {

// Carries out a volume shortcut on the master volume; false for any other shortcut.
bool RunVolumeShortcut(Shortcut shortcut);

}  // namespace kit
