// The keyboard as the game sees it: SDL's key state in DirectInput scan codes, without the kit's
// own shortcuts. Alt+Enter and F11 toggle full screen; while such a key is held it never reaches
// the game, so toggling does not also confirm a menu.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <set>

namespace kit {

class KeyboardFilter {
public:
    // true when this press should toggle full screen (a held key's repeats do not).
    bool KeyDown(SDL_Scancode code, Uint16 modifiers, bool repeat);
    void KeyUp(SDL_Scancode code);
    // buffer[scan code] = 1 for every key down in SDL's state that is not a held shortcut.
    void Read(const Uint8* state, int count, char buffer[256]) const;

private:
    std::set<SDL_Scancode> Held;
};

}  // namespace kit
