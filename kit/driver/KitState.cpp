#include "kit/driver/KitState.h"

#include <functional>

#include "kit/base/LoadLog.h"
#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/ScriptedWindowDriver.h"
#include "kit/driver/WindowDriver.h"

namespace kit {

namespace {
std::function<std::unique_ptr<Driver>()> ChosenDriver = [] { return std::make_unique<WindowDriver>(); };
}  // namespace

std::unique_ptr<Driver> ConstructChosenDriver() { return ChosenDriver(); }

}  // namespace kit

void KitUseHeadless(const KitHeadlessOptions& options) {
    kit::TheHeadlessRun().Options = options;
    kit::KeepLoadLog(options.logLoads);
    if (options.window)
        kit::ChosenDriver = [] { return std::make_unique<kit::ScriptedWindowDriver>(kit::TheHeadlessRun()); };
    else
        kit::ChosenDriver = [] { return std::make_unique<kit::HeadlessDriver>(kit::TheHeadlessRun()); };
}
