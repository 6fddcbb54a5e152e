// Work shared out to processes of their own, for work whose state is process-wide (the game's map
// and characters): each worker process has its own copy of everything.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct WorkResult {
    bool Ok = false;
    std::string Line;  // up to about a kilobyte of text, without a newline
};

// Runs `work` for every index below `count` on `workers` processes and hands each result to
// `report` in index order, as soon as it and those before it are known. `start` runs first in
// every worker; a worker whose `start` fails does no work. An index whose worker died reports
// as failed. Where the system cannot start processes, the work runs here, one index at a time.
void RunOnWorkers(size_t count, int workers, const std::function<bool()>& start,
                  const std::function<WorkResult(size_t)>& work,
                  const std::function<void(size_t, const WorkResult&)>& report);

// The number of processors the system offers this process, at least 1.
int ProcessorCount();

}  // namespace platform
