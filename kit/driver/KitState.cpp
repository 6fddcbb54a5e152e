/*
 * Holds the driver choice as a factory function, the game driver's by default;
 * ChooseHeadlessDriver replaces it and ConstructChosenDriver calls it for each new driver.
 */
#include "kit/driver/KitState.h"

#include <functional>

#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/PlatformDrivers.h"

namespace kit {

namespace {
std::function<std::unique_ptr<Driver>()> ChosenDriver = MakeGameDriver;
}  // namespace

std::unique_ptr<Driver> ConstructChosenDriver() { return ChosenDriver(); }

void ChooseHeadlessDriver(bool shown) {
    // Both lambdas fetch the headless run when they are called, not when the choice is made.
    if (shown)
        ChosenDriver = [] { return MakeScriptedShownDriver(TheHeadlessRun()); };
    else
        ChosenDriver = [] { return std::make_unique<HeadlessDriver>(TheHeadlessRun()); };
}

}  // namespace kit
