#include "kit/platform/FolderWatch.h"

namespace platform {

// SDL reports plugged pads itself on Windows; there is no device folder to watch.
FolderWatch::FolderWatch(const std::string&) {}
FolderWatch::~FolderWatch() = default;
bool FolderWatch::Changed() { return false; }

}  // namespace platform
