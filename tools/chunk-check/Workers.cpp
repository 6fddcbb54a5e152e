/*
 * Adapts the chunk checks to the platform's worker runner. Each job index is mapped to its chunk
 * number, and a ChunkVerdict is carried across as a WorkResult and rebuilt on the reporting side.
 */
#include "Workers.h"

#include "kit/platform/Workers.h"

void CheckOnWorkers(const std::vector<int>& jobs, int workers, const std::function<bool()>& start,
                    const std::function<ChunkVerdict(int)>& check,
                    const std::function<void(int, const ChunkVerdict&)>& report) {
    platform::RunOnWorkers(
        jobs.size(), workers, start,
        [&](size_t i) {
            const ChunkVerdict verdict = check(jobs[i]);
            return platform::WorkResult{verdict.Ok, verdict.Line};
        },
        [&](size_t i, const platform::WorkResult& result) { report(jobs[i], {result.Ok, result.Line}); });
}
