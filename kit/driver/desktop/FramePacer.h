// Keeps the main loop at 60 passes a second by the clock, for displays whose retrace cannot
// pace it (another refresh rate, or no working vsync as under Xvfb).
#pragma once

#include <cstdint>

namespace kit {

class FramePacer {
public:
    // Asks the scheduler to wake the calling thread promptly; the pacer must then be waited on
    // from that same thread.
    FramePacer();
    // Returns at the next 1/60 s deadline. A few late frames are made up; after a longer stall the
    // schedule starts afresh.
    void Wait();
    // Forget the schedule (after a pause while the window was inactive). The next Wait returns at
    // once and starts a new schedule from there.
    void Reset() { Deadline = 0; }

private:
    uint64_t Deadline = 0;  // nanoseconds on the monotonic clock; 0 = no schedule
    uint64_t Carry = 0;     // nanoseconds in 1/60 parts, so the frame length does not drift
};

}  // namespace kit
