/*
 * Maps language names to values and back. ChooseLanguage picks the session's language from the
 * command line, then the saved settings, then the locale variables. UseLanguage applies the chosen
 * language to the kit's pictures and to the screens' words.
 */
#include "app/GameLanguage.h"

#include "kit/Kit.h"
#include "manifest/DataManifest.h"

std::optional<GameLanguage> LanguageNamed(std::string_view name) {
    if (name == "ja") return GameLanguage::Japanese;
    if (name == "en") return GameLanguage::English;
    return std::nullopt;
}

// Any value other than English gives "ja".
const char* LanguageName(GameLanguage language) { return language == GameLanguage::English ? "en" : "ja"; }

GameLanguage ChooseLanguage(std::optional<GameLanguage> commandLine, std::optional<GameLanguage> kept,
                        const Environment& environment) {
    if (commandLine) return *commandLine;
    if (kept) return *kept;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = environment(variable);
        if (!locale || !*locale) continue;
        // The first variable that is set and not empty decides alone. "ja_JP.UTF-8" gives
        // Japanese, and "C" gives English.
        return std::string_view(locale).substr(0, 2) == "ja" ? GameLanguage::Japanese : GameLanguage::English;
    }
    return GameLanguage::English;
}

void UseLanguage(GameLanguage language) {
    KitSetLanguageOverlay(language == GameLanguage::English ? Data::EnglishOverlayFolder : nullptr);
    WriteScreensIn(language);
}
