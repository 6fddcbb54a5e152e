#include "app/SettingsKeeper.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/SettingsFile.h"
#include "save/AtomicFile.h"
#include "save/SaveNotices.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"

namespace {

constexpr int SettleFrames = 60;

}  // namespace

void SettingsKeeper::Load(std::optional<bool> fullScreen) {
    RemoveUnfinishedWrites(Path.c_str());
    std::vector<std::string> warnings;
    GameSettings started = ReadSettingsFile(Path, warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "hoshifuru: %s: %s\n", Path.c_str(), warning.c_str());
    // A command-line choice is not a change: it is written only once the player changes it in the game.
    if (fullScreen) started.FullScreen = *fullScreen;
    Written = started;
    Latest = started;
    std::memcpy(InputState.KeyBinding, started.KeyBinding, sizeof InputState.KeyBinding);
    std::memcpy(InputState.PadBinding, started.PadBinding, sizeof InputState.PadBinding);
    KitSetWindowSize(started.WindowWidth, started.WindowHeight);
    KitSetMasterVolume(started.Volume, started.Muted);
    KitSetGroupVolumes(started.MusicVolume, started.EffectsVolume);
}

void SettingsKeeper::KeepLanguage(GameLanguage language) { Latest.Language = LanguageName(language); }

GameSettings SettingsKeeper::Collect() const {
    GameSettings now = Latest;
    std::memcpy(now.KeyBinding, InputState.KeyBinding, sizeof now.KeyBinding);
    std::memcpy(now.PadBinding, InputState.PadBinding, sizeof now.PadBinding);
    KitGetWindowPlace(&now.FullScreen, &now.WindowWidth, &now.WindowHeight);
    KitGetMasterVolume(&now.Volume, &now.Muted);
    KitGetGroupVolumes(&now.MusicVolume, &now.EffectsVolume);
    return now;
}

void SettingsKeeper::AfterFrame() {
    const GameSettings now = Collect();
    // The size the window opened at (fitted into a smaller display) is where the session starts,
    // not the player's choice: the file keeps its size until the player changes the window.
    if (!WindowSeen && KitGetWindowPlace(nullptr, nullptr, nullptr)) {
        WindowSeen = true;
        for (GameSettings* known : {&Written, &Latest}) {
            known->WindowWidth = now.WindowWidth;
            known->WindowHeight = now.WindowHeight;
        }
    }
    if (!(now == Latest)) {
        Latest = now;
        QuietFrames = 0;
    }
    if (!(Latest == Written) && ++QuietFrames >= SettleFrames) Write();
}

void SettingsKeeper::Finish() {
    if (!(Latest == Written)) Write();
}

void SettingsKeeper::Write() {
    const SettingsSaved saved = SaveSettingsChanges(Path, Written, Latest);
    Written = Latest;
    if (saved == SettingsSaved::Written || WriteFailed) return;
    WriteFailed = true;
    // A failed write has already been posted with the system's reason; a second notice of the same
    // file adds nothing on the screen.
    if (saved == SettingsSaved::LeftAlone)
        std::fprintf(stderr, "hoshifuru: %s is left as it is, so the changed settings are kept only until the game closes\n", Path.c_str());
    else
        std::fprintf(stderr, "hoshifuru: cannot write %s; the settings are kept until the game closes\n", Path.c_str());
    PostSaveNotice({saved == SettingsSaved::LeftAlone ? SaveTrouble::LeftAlone : SaveTrouble::NotSaved, Path, {}});
}
