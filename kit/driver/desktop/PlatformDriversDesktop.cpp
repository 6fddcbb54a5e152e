/*
 * Picks the desktop's drivers: the SDL window driver for play, and for a scripted run that window
 * fed by the headless run's input.
 */
#include "kit/driver/PlatformDrivers.h"

#include "kit/driver/desktop/ScriptedWindowDriver.h"
#include "kit/driver/desktop/WindowDriver.h"

namespace kit {

std::unique_ptr<Driver> MakeGameDriver() { return std::make_unique<WindowDriver>(); }
std::unique_ptr<Driver> MakeScriptedShownDriver(HeadlessRun& run) { return std::make_unique<ScriptedWindowDriver>(run); }

}  // namespace kit
