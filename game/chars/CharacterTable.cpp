/*
 * Maps a slot number 0..5 to a newly made character. NewOfSlot picks the class, then
 * CreateCharacter stamps the slot into Kind and cuts that slot's sprite sheet into the character's
 * Cells. SpriteSheets is indexed by the same slot, so the switch and the table must stay in the
 * same order.
 */
#include "game/chars/CharacterTable.h"

#include "game/DataPictures.h"
#include "game/chars/HeroClass.h"
#include "game/chars/HeroineClass.h"
#include "game/chars/RinneClass.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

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

// The second Sayuri wears the first one's sheet.
const Data::CharacterSheet SpriteSheets[CharacterSlots] = {Data::Sayuri, Data::Kenta, Data::Midori,
                                                           Data::Daigo,  Data::Rinne, Data::Sayuri};

}  // namespace

std::unique_ptr<CharClass> CreateCharacter(int32_t slot) {
    std::unique_ptr<CharClass> character = NewOfSlot(slot);
    // The null check also guards SpriteSheets[slot]: only slots 0..5 get past NewOfSlot, and those
    // are exactly the CharacterSlots entries.
    if (character) {
        character->Kind = slot;
        LoadCells(SpriteSheets[slot].Path, Data::CharacterCut, character->Cells);
    }
    return character;
}
