// Keyboard keys as the game knows them: DirectInput scan codes, translated once from SDL's
// scancodes here so that nothing above the kit knows SDL.
#pragma once

#include <SDL2/SDL_scancode.h>

namespace kit {

// The scan code for an SDL scancode; 0 for a key the game cannot see.
int ScanCodeFromSdl(SDL_Scancode scancode);

// The scan code for a name without the DIK_ prefix ("A", "RETURN", "NUMPAD0", "UPARROW"); -1 if
// the name is unknown. Names are matched exactly (upper case).
int ScanCodeByName(const char* name);
// The usual name of a scan code; nullptr when it has none.
const char* ScanCodeName(int code);

}  // namespace kit
