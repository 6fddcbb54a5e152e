// The drivers that show the game, as each platform has them: the game's own, and the one a
// scripted run shows itself in (KitHeadlessOptions::window).
#pragma once

#include <memory>

#include "kit/driver/Driver.h"
#include "kit/driver/HeadlessRun.h"

namespace kit {

std::unique_ptr<Driver> MakeGameDriver();
std::unique_ptr<Driver> MakeScriptedShownDriver(HeadlessRun& run);

}  // namespace kit
