/*
 * In the browser build the game runs on the canvas driver, and a shown scripted run on the
 * scripted canvas driver given the headless run.
 */
#include "kit/driver/PlatformDrivers.h"

#include "kit/driver/CanvasDriver.h"
#include "kit/driver/ScriptedCanvasDriver.h"

namespace kit {

std::unique_ptr<Driver> MakeGameDriver() { return std::make_unique<CanvasDriver>(); }
std::unique_ptr<Driver> MakeScriptedShownDriver(HeadlessRun& run) { return std::make_unique<ScriptedCanvasDriver>(run); }

}  // namespace kit
