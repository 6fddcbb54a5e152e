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
    const char* TopMenuHint;
    const char* CoopKeyboardNote;  // players 3 and 4 have only a jump key by default
    const char* TitleOptionsHint;
    const char* PauseItems[4];     // Continue, Retry, Options, Title
    const char* PauseHint;
    const char* OptionsHeading;
    const char* OptionNames[5];    // music, effects, full screen, window scale, language
    const char* On;
    const char* Off;
    const char* OptionsHint;
    // What could not be kept: the scores, a challenge clear, the settings, or anything at all
    // (no save folder).
    const char* SaveHeadlines[4];
    const char* SaveReadOnly;    // %s: the file
    const char* SaveLeftAlone;   // %s: the file, which cannot be read or is not a regular file
    const char* SaveFailed;      // %s: the file or folder, %s: the system's reason
};

// The names of the languages, each in its own language, as the options screen offers them.
inline constexpr const char* LanguageNames[2] = {"日本語", "English"};

// The language the screens write in from now on; Japanese until the game chooses.
void WriteScreensIn(GameLanguage language);

const ScreenWords& WordsIn(GameLanguage language);
// The lines of the current language.
const ScreenWords& Words();
// The language the screens write in now.
GameLanguage ScreenLanguage();
