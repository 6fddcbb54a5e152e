// The wall-clock time the game reads to seed its random stage chunks. The headless runner fixes
// it (--seed) so that a run repeats exactly.
#pragma once

#include <ctime>

std::time_t GameTime();
// From now on GameTime() returns `fixed`.
void FixGameTime(std::time_t fixed);
