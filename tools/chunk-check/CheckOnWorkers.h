// Runs the chunk checker's searches on several processes: the game's map and characters are
// process-wide state, so each worker is a process of its own with its own kit. Workers take the
// next job from a shared counter; the results come back in the order of the jobs.
#pragma once

#include <functional>
#include <vector>

#include "kit/platform/Workers.h"

// Runs `check` on every job of `jobs` on `workers` processes and hands each verdict to `report`
// in the order of `jobs`, as soon as it and those before it are known. `start` runs first in
// every worker (it starts the kit). A job whose worker died reports as failed.
void CheckOnWorkers(const std::vector<int>& jobs, int workers, const std::function<bool()>& start,
                    const std::function<platform::WorkResult(int)>& check,
                    const std::function<void(int, const platform::WorkResult&)>& report);
