// The keyboard as the game sees it: SDL's key state in DirectInput scan codes, without the kit's
// own shortcuts. Alt+Enter and F11 toggle full screen, F8 mutes, F9 and F10 step the volume; while
// such a key is held it never reaches the game, so a shortcut does not also confirm a menu.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <set>

namespace kit {

enum class Shortcut { None, FullScreen, Mute, VolumeDown, VolumeUp };

class KeyboardFilter {
public:
    // The shortcut this press asks for; None for game keys and for a held key's repeats.
    Shortcut KeyDown(SDL_Scancode code, Uint16 modifiers, bool repeat);
    void KeyUp(SDL_Scancode code);
    // buffer[scan code] = 1 for every key down in SDL's state that is not a held shortcut.
    void Read(const Uint8* state, int count, char buffer[256]) const;

private:
    std::set<SDL_Scancode> Held;
};

}  // namespace kit
