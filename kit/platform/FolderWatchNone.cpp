// No folder to watch (the browser: its gamepad support tells SDL of every pad itself).
#include "kit/platform/FolderWatch.h"

namespace platform {

FolderWatch::FolderWatch(const std::string&) {}

FolderWatch::~FolderWatch() = default;

bool FolderWatch::Changed() { return false; }

}  // namespace platform
