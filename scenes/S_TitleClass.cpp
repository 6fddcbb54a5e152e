#include "scenes/S_TitleClass.h"

#include "frame/Bgm.h"
#include "game/DataPictures.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

int32_t TitleBlink = 0;

void LoadConfigImages() {
    for (int i = 0; i < Data::ConfigPlayerSigns.Count; ++i)
        InputState.ConfigSignImages[i] = LoadPictureAt(Data::ConfigPlayerSigns, i);
    for (int i = 0; i < InputState.ConfigRowCount + 4 && i < Data::ConfigItems.Count; ++i)
        InputState.ConfigItemImages[i] = LoadPictureAt(Data::ConfigItems, i);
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
    TitleBlink = (TitleBlink + 1) % 120;
}
