// The six characters of a run by slot: 0 Sayuri, 1 Kenta, 2 Midori, 3 Daigo, 4 Rinne,
// 5 Sayuri alone. Slots 0/1 and 2/3 are the swap pairs.
#pragma once

#include <cstdint>
#include <memory>

#include "game/chars/CharClass.h"

inline constexpr int32_t CharacterSlots = 6;

// The other character of the slot's swap pair; -1 for the slots that play alone.
constexpr int32_t SwapPartner(int32_t slot) { return slot >= 0 && slot <= 3 ? slot ^ 1 : -1; }

// A new character of the slot's class with its sprite sheet cut into Cells; null for a slot
// outside 0..5. Needs nothing but the kit, so tools can drive characters without a scene.
std::unique_ptr<CharClass> CreateCharacter(int32_t slot);
