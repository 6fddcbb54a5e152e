// Diagnostics for the start-up and pacing benchmarks: when HOSHI_FRAME_LOG names a file, every
// presented frame is written there when the kit ends, one a line: the wall-clock time in
// nanoseconds since the epoch, then the processor time the process had used by then, in
// nanoseconds (which a busy machine does not stretch). The game's behaviour never depends on it.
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
    struct Moment {
        int64_t Wall;
        int64_t Processor;
    };
    std::vector<Moment> Times;
};

}  // namespace kit
