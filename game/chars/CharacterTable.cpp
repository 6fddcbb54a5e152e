#include "game/chars/CharacterTable.h"

#include "game/chars/HeroClass.h"
#include "game/chars/HeroineClass.h"
#include "game/chars/RinneClass.h"
#include "kit/Kit.h"

namespace {

std::unique_ptr<CharClass> NewOfSlot(int32_t slot) {
    switch (slot) {
        case 0: return std::make_unique<SayuriClass>();
        case 1: return std::make_unique<KentaClass>();
        case 2: return std::make_unique<MidoriClass>();
        case 3: return std::make_unique<DaigoClass>();
        case 4: return std::make_unique<RinneClass>();
        case 5: return std::make_unique<SayuriClass2>();
        default: return nullptr;
    }
}

const char* const SpriteSheets[CharacterSlots] = {
    "Image/MainGame/Character/Sayuri.png", "Image/MainGame/Character/Kenta.png",
    "Image/MainGame/Character/Midori.png", "Image/MainGame/Character/Daigo.png",
    "Image/MainGame/Character/Rinne.png",  "Image/MainGame/Character/Sayuri.png",
};

}  // namespace

std::unique_ptr<CharClass> CreateCharacter(int32_t slot) {
    std::unique_ptr<CharClass> character = NewOfSlot(slot);
    if (character) {
        KitLoadDividedImage(SpriteSheets[slot], 16, 4, 4, 20, 28, character->Cells, 0);
    }
    return character;
}
