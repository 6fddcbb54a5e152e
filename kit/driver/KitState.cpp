#include "kit/driver/KitState.h"

#include <cstdio>

namespace kit {

namespace {
WindowSettings TheSettings;
bool Headless = false;
KitHeadlessOptions TheHeadlessOptions;
int WarningsWritten = 0;
}  // namespace

WindowSettings& Settings() { return TheSettings; }
bool HeadlessSelected() { return Headless; }
const KitHeadlessOptions& HeadlessOptions() { return TheHeadlessOptions; }

void Warn(const std::string& message) {
    if (!TheSettings.LogOutput && WarningsWritten > 0) return;
    ++WarningsWritten;
    std::fprintf(stderr, "hoshifuru kit: %s\n", message.c_str());
}

}  // namespace kit

void KitUseHeadless(const KitHeadlessOptions& options) {
    kit::Headless = true;
    kit::TheHeadlessOptions = options;
}
