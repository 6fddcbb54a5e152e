// The game program: one window. `--lang ja|en` chooses the language of its words; without it the
// locale does (app/GameLanguage.h).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/GameApp.h"
#include "app/GameLanguage.h"
#include "kit/Kit.h"

int main(int argc, char** argv) {
    std::optional<GameLanguage> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--lang" && i + 1 < argc && (chosen = LanguageNamed(argv[i + 1]))) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "usage: hoshifuru [--lang ja|en]\n");
        return 2;
    }
    UseLanguage(ChooseLanguage(chosen, std::nullopt, [](const char* name) { return std::getenv(name); }));
    GameApp app;
    app.Setup();
    app.MainLoop();
    KitEnd();
    return 0;
}
