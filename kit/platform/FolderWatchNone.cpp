// No folder to watch: SDL learns of every pad itself (on Windows from the system, in the browser
// from its gamepad support).
#include "kit/platform/FolderWatch.h"

namespace platform {

FolderWatch::FolderWatch(const std::string&) {}

FolderWatch::~FolderWatch() = default;

bool FolderWatch::Changed() { return false; }

}  // namespace platform
