// The driver the kit runs on, chosen before KitInit.
#pragma once

#include <memory>

#include "kit/driver/Driver.h"

namespace kit {

// A new driver for KitInit: the window's, unless KitUseHeadless chose the headless one. The
// choice is kept for the whole process.
std::unique_ptr<Driver> ConstructChosenDriver();
// KitUseHeadless's choice: the headless driver, or with `shown` the scripted one that also shows
// every frame (in a window, or on the page's canvas).
void ChooseHeadlessDriver(bool shown);

// The driver between KitInit and KitEnd; nullptr outside.
Driver* ActiveDriver();

// The headless screen with every queued drawing applied; nullptr without the headless driver.
struct SDL_Surface* ScreenForReadBack();

}  // namespace kit
