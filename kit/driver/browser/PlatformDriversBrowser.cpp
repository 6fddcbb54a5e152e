/*
 * Picks the browser's drivers: the canvas driver for play, and for a scripted run the headless run
 * shown on the page's canvas.
 */
#include "kit/driver/PlatformDrivers.h"

#include "kit/driver/browser/CanvasDriver.h"
#include "kit/driver/browser/ScriptedCanvasDriver.h"

namespace kit {

std::unique_ptr<Driver> MakeGameDriver() { return std::make_unique<CanvasDriver>(); }
std::unique_ptr<Driver> MakeScriptedShownDriver(HeadlessRun& run) { return std::make_unique<ScriptedCanvasDriver>(run); }

}  // namespace kit
