#include "scenes/S_TitleClass.h"

#include <cstdio>
#include <string>
#include <vector>

#include "frame/Bgm.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"

int32_t TitleBlink = 0;

namespace {

constexpr const char* BackPicture = "Image/Title/BackGround.png";
constexpr const char* PausePicture = "Image/Title/TitlePause.png";

// The configuration screens' pictures in the order they load: the player signs, then the row
// labels.
std::vector<std::string> ConfigPicturePaths() {
    std::vector<std::string> paths;
    char path[64];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(path, sizeof path, "Image/Config/player_sign/player_sign%d_big.png", i + 1);
        paths.push_back(path);
    }
    for (int i = 0; i < InputState.ConfigRowCount + 4 && i < 7; ++i) {
        std::snprintf(path, sizeof path, "Image/Config/config_item/config_item%d.png", i);
        paths.push_back(path);
    }
    return paths;
}

}  // namespace

void LoadConfigImages() {
    const std::vector<std::string> paths = ConfigPicturePaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        const int32_t image = KitLoadImage(paths[i].c_str(), 0);
        if (i < 4) InputState.ConfigSignImages[i] = image;
        else InputState.ConfigItemImages[i - 4] = image;
    }
}

// The two large pictures each on a thread of their own, as the title needs them first; the small
// ones together on a third.
void S_TitleClass::PrefetchPictures() {
    KitPrefetchImages({BackPicture});
    KitPrefetchImages({PausePicture});
    KitPrefetchImages(ConfigPicturePaths());
}

void S_TitleClass::Enter() {
    BackImage = KitLoadImage(BackPicture, 0);
    PauseImage = KitLoadImage(PausePicture, 0);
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
    TitleBlink = (TitleBlink + 1) % 120;
}
