/*
 * Returns the wall clock until FixGameTime is called, then that fixed value.
 */
#include "game/GameTime.h"

#include <optional>

namespace {
std::optional<std::time_t> FixedTime;
}

std::time_t GameTime() { return FixedTime ? *FixedTime : std::time(nullptr); }

void FixGameTime(std::time_t fixed) { FixedTime = fixed; }
