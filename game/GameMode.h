// The kind of run: 0 one player, 1 two players, 2 cooperation (written by the menus as a code of
// up to four digits, one character per player, and turned into 2 when the run starts),
// 10000..10009 the challenges, negated once a challenge's goal is reached.
#pragma once

#include <cstdint>

extern int32_t GameMode;
