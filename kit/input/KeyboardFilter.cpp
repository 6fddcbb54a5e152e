/*
 * Tracks which shortcut keys are down so that Read can hide them from the game. KeyDown and KeyUp
 * must see every key event, or a key stays hidden or leaks through.
 */
#include "kit/input/KeyboardFilter.h"

#include "kit/input/ScanCodes.h"

namespace kit {

namespace {

Shortcut ShortcutOf(SDL_Scancode code, Uint16 modifiers) {
    switch (code) {
        case SDL_SCANCODE_F11: return Shortcut::FullScreen;
        case SDL_SCANCODE_F8: return Shortcut::Mute;
        case SDL_SCANCODE_F9: return Shortcut::VolumeDown;
        case SDL_SCANCODE_F10: return Shortcut::VolumeUp;
        case SDL_SCANCODE_RETURN:
        // Enter is a shortcut only with Alt; on its own it goes to the game, and Alt itself is
        // never hidden.
        case SDL_SCANCODE_KP_ENTER: return (modifiers & KMOD_ALT) ? Shortcut::FullScreen : Shortcut::None;
        default: return Shortcut::None;
    }
}

}  // namespace

Shortcut KeyboardFilter::KeyDown(SDL_Scancode code, Uint16 modifiers, bool repeat) {
    const Shortcut shortcut = ShortcutOf(code, modifiers);
    if (shortcut == Shortcut::None) return Shortcut::None;
    // A repeat inserts again, with no effect; the key stays hidden until KeyUp.
    Held.insert(code);
    return repeat ? Shortcut::None : shortcut;
}

void KeyboardFilter::KeyUp(SDL_Scancode code) { Held.erase(code); }

void KeyboardFilter::Read(const Uint8* state, int count, char buffer[256]) const {
    for (int i = 0; i < count; ++i) {
        // Entries are only ever set, never cleared, so the caller zeroes the buffer first. Keys
        // without a scan code give 0 and are skipped.
        if (!state[i]) continue;
        const auto code = static_cast<SDL_Scancode>(i);
        if (Held.count(code)) continue;
        if (const int scan = ScanCodeFromSdl(code)) buffer[scan] = 1;
    }
}

}  // namespace kit
