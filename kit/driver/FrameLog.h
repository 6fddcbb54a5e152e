// Diagnostics for the start-up and pacing benchmarks: when HOSHI_FRAME_LOG names a file, the
// wall-clock time of every presented frame is written there (nanoseconds since the epoch, one a
// line) when the kit ends. The game's behaviour never depends on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class FrameLog {
public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
    void Presented();

private:
    std::string Path;
    std::vector<int64_t> Times;
};

}  // namespace kit
