// The desktop: games take turns at a file under its lock, so there is nothing to redo.
#include "kit/platform/SharedStorage.h"

namespace platform {

void RedoUntilStored(const std::string&, std::function<void()>) {}

}  // namespace platform
