// Runs the chunk checks on several processes: the game's map and characters are process-wide
// state, so each worker is a process of its own with its own kit. Workers take the next chunk
// from a shared counter; the results come back in chunk order.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ChunkVerdict {
    bool Ok = false;
    std::string Line;  // the chunk's line of the report, without its newline
};

// Checks every chunk of `chunks` with `check` on `workers` processes and hands each verdict to
// `report` in the order of `chunks`, as soon as it and those before it are known. `start` runs
// first in every worker (it starts the kit). A chunk whose worker died reports as failed.
void CheckOnWorkers(const std::vector<int>& chunks, int workers, const std::function<bool()>& start,
                    const std::function<ChunkVerdict(int)>& check,
                    const std::function<void(int, const ChunkVerdict&)>& report);
