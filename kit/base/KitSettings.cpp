/*
 * Keeps the kit's process-wide settings and window report as single statics behind accessors, and
 * writes the kit's warnings to standard error, letting only the first through when logging is off.
 */
#include "kit/base/KitSettings.h"

#include <cstdio>

namespace kit {

namespace {
WindowSettings TheSettings;
WindowReport TheWindow;
int WarningsWritten = 0;
}  // namespace

WindowSettings& Settings() { return TheSettings; }
WindowReport& ReportedWindow() { return TheWindow; }

void Warn(const std::string& message) {
    if (!TheSettings.LogOutput && WarningsWritten > 0) return;
    ++WarningsWritten;
    std::fprintf(stderr, "hoshifuru kit: %s\n", message.c_str());
}

}  // namespace kit
