// The kind of run, written by the menus and read by the main game and the scenes after it; what
// its values encode and what each kind of run means is in game/RunModes.h.
#pragma once

#include <cstdint>

extern int32_t GameMode;
