// The lines the screens write with the kit's font, in the player's language. Every other word of
// the game is drawn into a picture and comes from the picture overlay of that language.
#pragma once

enum class GameLanguage { Japanese, English };

// One language's lines. Those with a number are printf formats; the English one takes the same
// arguments as the Japanese one.
struct ScreenWords {
    const char* PlayerCountHint;  // normal mode: choose one or two players
    const char* CoopSameCharacter;
    const char* CoopTooFew;
    const char* CoopReady;
    const char* CoopHint;
    const char* PadButton;  // %d: the button's number
    const char* KeyUnbound;
    const char* KeyButton;  // %d: the key's number
    const char* ConfigHint;
    const char* KeyboardConfigHint;
    const char* ReadOut;  // %d distance, %d floor, %.1lf scroll speed
};

// The language the screens write in from now on; Japanese until the game chooses.
void WriteScreensIn(GameLanguage language);

const ScreenWords& WordsIn(GameLanguage language);
// The lines of the current language.
const ScreenWords& Words();
