// The search's key of a character state: equal for states from which the character can do the
// same, so that the search meets each such state once.
#pragma once

#include <cstdint>

#include "game/chars/CharacterState.h"

// A hash of every field that decides what the character can do next.
uint64_t CharacterKey(const CharacterState& state);
