#include "app/SettingsKeeper.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/SettingsFile.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"

namespace {

constexpr int SettleFrames = 60;

}  // namespace

void SettingsKeeper::Load(std::optional<bool> fullScreen) {
    std::vector<std::string> warnings;
    FromFile = ReadSettingsFile(Path, warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "hoshifuru: %s: %s\n", Path.c_str(), warning.c_str());
    Started = FromFile;
    if (fullScreen) Started.FullScreen = *fullScreen;
    Written = Started;
    Latest = Started;
    std::memcpy(InputState.KeyBinding, Started.KeyBinding, sizeof InputState.KeyBinding);
    std::memcpy(InputState.PadBinding, Started.PadBinding, sizeof InputState.PadBinding);
    KitSetWindowSize(Started.WindowWidth, Started.WindowHeight);
    KitSetMasterVolume(Started.Volume, Started.Muted);
    KitSetGroupVolumes(Started.MusicVolume, Started.EffectsVolume);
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
    GameSettings file = Latest;
    // A command-line choice the player did not change in the game is not theirs to keep.
    if (file.FullScreen == Started.FullScreen) file.FullScreen = FromFile.FullScreen;
    Written = Latest;
    if (WriteSettingsFile(Path, file) || WriteFailed) return;
    WriteFailed = true;
    std::fprintf(stderr, "hoshifuru: cannot write %s; the settings are kept until the game closes\n", Path.c_str());
}
