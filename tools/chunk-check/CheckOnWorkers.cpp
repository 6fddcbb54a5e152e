/*
 * Adapts job numbers to platform::RunOnWorkers, which counts by index. Index i becomes jobs[i]
 * before check or report sees it.
 */
#include "CheckOnWorkers.h"

void CheckOnWorkers(const std::vector<int>& jobs, int workers, const std::function<bool()>& start,
                    const std::function<platform::WorkResult(int)>& check,
                    const std::function<void(int, const platform::WorkResult&)>& report) {
    platform::RunOnWorkers(
        jobs.size(), workers, start, [&](size_t i) { return check(jobs[i]); },
        [&](size_t i, const platform::WorkResult& verdict) { report(jobs[i], verdict); });
}
