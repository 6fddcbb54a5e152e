// The language of the game's words. The Japanese pictures are the data itself; English lays the
// overlay folder Image-en over them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "frame/ScreenWords.h"

// "ja" or "en"; nothing for any other name.
std::optional<GameLanguage> LanguageNamed(std::string_view name);
// The name of a language in the settings and in input scripts: "ja" or "en".
const char* LanguageName(GameLanguage language);

// Looks an environment variable up; nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;

// The player's language: the command line's choice, else the one kept in the settings, else the
// locale (the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty): Japanese for
// "ja…", English for any other locale and when none is set.
GameLanguage ChooseLanguage(std::optional<GameLanguage> commandLine, std::optional<GameLanguage> kept,
                        const Environment& environment);

// Tells the kit where the pictures of the language are and the screens which lines to write;
// before KitInit, or later, when the pictures already loaded are read again in the language.
void UseLanguage(GameLanguage language);
