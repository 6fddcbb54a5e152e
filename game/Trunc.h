// Screen coordinates and cells are the game's doubles truncated toward zero.
#pragma once

#include <cmath>

inline int Trunc(double value) { return static_cast<int>(std::trunc(value)); }
