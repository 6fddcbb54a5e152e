#include "kit/input/KeyboardFilter.h"

#include "kit/input/ScanCodes.h"

namespace kit {

bool KeyboardFilter::KeyDown(SDL_Scancode code, Uint16 modifiers, bool repeat) {
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code != SDL_SCANCODE_F11 && !(enter && (modifiers & KMOD_ALT))) return false;
    Held.insert(code);
    return !repeat;
}

void KeyboardFilter::KeyUp(SDL_Scancode code) { Held.erase(code); }

void KeyboardFilter::Read(const Uint8* state, int count, char buffer[256]) const {
    for (int i = 0; i < count; ++i) {
        if (!state[i]) continue;
        const auto code = static_cast<SDL_Scancode>(i);
        if (Held.count(code)) continue;
        if (const int scan = ScanCodeFromSdl(code)) buffer[scan] = 1;
    }
}

}  // namespace kit
