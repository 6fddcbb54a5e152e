#include "scenes/S_TitleClass.h"

#include <string>
#include <vector>

#include "frame/Bgm.h"
#include "frame/ScreenWords.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "manifest/DataManifest.h"

int32_t TitleBlink = 0;

namespace {

// In the top left corner, where the title picture has only stars: the prompt's panel fills the
// bottom.
constexpr int OptionsHintX = 12;
constexpr int OptionsHintY = 10;

// The configuration screens' pictures in the order they load: the player signs, then the row
// labels.
std::vector<std::string> ConfigPicturePaths() {
    std::vector<std::string> paths;
    for (int i = 0; i < Data::ConfigPlayerSigns.Count; ++i) paths.push_back(Data::ConfigPlayerSigns.PathAt(i));
    for (int i = 0; i < InputState.ConfigRowCount + 4 && i < Data::ConfigItems.Count; ++i)
        paths.push_back(Data::ConfigItems.PathAt(i));
    return paths;
}

}  // namespace

void LoadConfigImages() {
    const std::vector<std::string> paths = ConfigPicturePaths();
    const size_t signs = Data::ConfigPlayerSigns.Count;
    for (size_t i = 0; i < paths.size(); ++i) {
        const int32_t image = KitLoadImage(paths[i].c_str(), 0);
        if (i < signs) InputState.ConfigSignImages[i] = image;
        else InputState.ConfigItemImages[i - signs] = image;
    }
}

// All on one thread, in the order the title loads them: the window's start is a ping-pong between
// the game and the X server that keeps one core busy, and one decoder fits beside it on the other;
// three decoders took the X server's share too and held the window back more than they saved
// (the title's first picture came 4 ms later in the window; the headless runner, which has no X
// server, gained 4 ms from three).
void S_TitleClass::PrefetchPictures() {
    std::vector<std::string> paths{Data::TitleBackground, Data::TitlePrompt};
    for (const std::string& path : ConfigPicturePaths()) paths.push_back(path);
    KitPrefetchImages(paths);
}

void S_TitleClass::Enter() {
    BackImage = KitLoadImage(Data::TitleBackground, 0);
    PauseImage = KitLoadImage(Data::TitlePrompt, 0);
    LoadConfigImages();
    RestartMenuMusic();
}

void S_TitleClass::Leave() {}

void S_TitleClass::Update() {
    if (AnyPlayerAction(ActJump) == 1) NextScene = SceneModeSelect;
}

void S_TitleClass::Draw() {
    KitDrawImageRotated(320, 240, 1.0, 0.0, BackImage, 1, 0);
    if (TitleBlink >= 60) KitDrawImageRotated(320, 240, 1.0, 0.0, PauseImage, 1, 0);
    KitDrawFormatString(OptionsHintX, OptionsHintY, KitGetColor(200, 200, 220), "%s", Words().TitleOptionsHint);
    TitleBlink = (TitleBlink + 1) % 120;
}
