// Which language the game chooses: the command line, else the settings, else the locale.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/GameLanguage.h"

namespace {

constexpr auto Ja = GameLanguage::Japanese;
constexpr auto En = GameLanguage::English;

// One row holds the command-line language, the language kept in the settings, the environment
// variables that are set, and the language that must be chosen.
struct Case {
    const char* What;
    std::optional<GameLanguage> CommandLine, Kept;
    std::map<std::string, std::string> Environment;
    GameLanguage Chosen;
};

// The rows walk from no source at all up to each source overriding the next. The locale rows cover
// LC_ALL over LC_MESSAGES over LANG and empty values that count as unset. Any language but
// Japanese, including the C locale, gives English.
const Case Cases[] = {
    {"nothing set", {}, {}, {}, En},
    {"Japanese LANG", {}, {}, {{"LANG", "ja_JP.UTF-8"}}, Ja},
    {"plain ja", {}, {}, {{"LANG", "ja"}}, Ja},
    {"English LANG", {}, {}, {{"LANG", "en_GB.UTF-8"}}, En},
    {"another language is English", {}, {}, {{"LANG", "de_DE.UTF-8"}}, En},
    {"C locale", {}, {}, {{"LANG", "C.UTF-8"}}, En},
    {"LC_MESSAGES over LANG", {}, {}, {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Ja},
    {"LC_ALL over both", {}, {}, {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, En},
    {"an empty variable counts as unset", {}, {}, {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, Ja},
    {"settings over the locale", {}, En, {{"LANG", "ja_JP.UTF-8"}}, En},
    {"Japanese kept", {}, Ja, {}, Ja},
    {"command line over the settings", Ja, En, {{"LC_ALL", "en_US.UTF-8"}}, Ja},
    {"command line English", En, {}, {{"LANG", "ja_JP.UTF-8"}}, En},
};

}  // namespace

TEST(GameLanguage, CommandLineThenSettingsThenLocale) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.What);
        // Looks names up only in the row's map and answers null for an unset name, as getenv does,
        // so the process's own environment plays no part.
        const auto environment = [&c](const char* name) -> const char* {
            auto found = c.Environment.find(name);
            return found == c.Environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(ChooseLanguage(c.CommandLine, c.Kept, environment), c.Chosen);
    }
}

TEST(GameLanguage, OnlyJaAndEnAreNames) {
    EXPECT_EQ(LanguageNamed("ja"), Ja);
    EXPECT_EQ(LanguageNamed("en"), En);
    // Only the exact lowercase codes count: an empty name, upper case, a full name or a locale
    // form gives no language.
    for (const char* other : {"", "JA", "english", "ja_JP", "fr"}) EXPECT_FALSE(LanguageNamed(other)) << other;
}
