#include "kit/driver/KitState.h"

#include <cstdio>
#include <functional>

#include "kit/driver/HeadlessDriver.h"
#include "kit/driver/PlatformDrivers.h"
#include "kit/log/LoadLog.h"

namespace kit {

namespace {
WindowSettings TheSettings;
std::function<std::unique_ptr<Driver>()> ChosenDriver = MakeGameDriver;
WindowReport TheWindow;
int WarningsWritten = 0;
}  // namespace

WindowSettings& Settings() { return TheSettings; }
std::unique_ptr<Driver> ConstructChosenDriver() { return ChosenDriver(); }
WindowReport& ReportedWindow() { return TheWindow; }

void Warn(const std::string& message) {
    if (!TheSettings.LogOutput && WarningsWritten > 0) return;
    ++WarningsWritten;
    std::fprintf(stderr, "hoshifuru kit: %s\n", message.c_str());
}

}  // namespace kit

void KitUseHeadless(const KitHeadlessOptions& options) {
    kit::TheHeadlessRun().Options = options;
    kit::KeepLoadLog(options.logLoads);
    if (options.window)
        kit::ChosenDriver = [] { return kit::MakeScriptedShownDriver(kit::TheHeadlessRun()); };
    else
        kit::ChosenDriver = [] { return std::make_unique<kit::HeadlessDriver>(kit::TheHeadlessRun()); };
}
