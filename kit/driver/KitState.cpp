#include "kit/driver/KitState.h"

#include <functional>

#include "kit/base/LoadLog.h"
#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/PlatformDrivers.h"

namespace kit {

namespace {
std::function<std::unique_ptr<Driver>()> ChosenDriver = MakeGameDriver;
}  // namespace

std::unique_ptr<Driver> ConstructChosenDriver() { return ChosenDriver(); }

}  // namespace kit

void KitUseHeadless(const KitHeadlessOptions& options) {
    kit::TheHeadlessRun().Options = options;
    kit::KeepLoadLog(options.logLoads);
    if (options.window)
        kit::ChosenDriver = [] { return kit::MakeScriptedShownDriver(kit::TheHeadlessRun()); };
    else
        kit::ChosenDriver = [] { return std::make_unique<kit::HeadlessDriver>(kit::TheHeadlessRun()); };
}
