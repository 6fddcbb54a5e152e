#include "kit/platform/Workers.h"

#include <windows.h>

namespace platform {

// Windows has no fork: a worker would have to start the program anew and be handed its work.
// Until the chunk checker can do that, the work runs here, one index at a time, as the seam
// allows where processes cannot be started.
void RunOnWorkers(size_t count, int, const std::function<bool()>& start,
                  const std::function<WorkResult(size_t)>& work,
                  const std::function<void(size_t, const WorkResult&)>& report) {
    const bool started = start();
    for (size_t i = 0; i < count; ++i) report(i, started ? work(i) : WorkResult{});
}

int ProcessorCount() {
    const DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return count > 0 ? static_cast<int>(count) : 1;
}

}  // namespace platform
