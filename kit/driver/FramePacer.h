// Keeps the main loop at 60 passes a second by the clock, for displays whose retrace cannot
// pace it (another refresh rate, or no working vsync as under Xvfb).
#pragma once

#include <cstdint>

namespace kit {

class FramePacer {
public:
    FramePacer();
    // Returns at the next 1/60 s deadline. A few late frames are made up; after a longer stall the
    // schedule starts afresh.
    void Wait();
    // Forget the schedule (after a pause while the window was inactive).
    void Reset() { Deadline = 0; }

private:
    uint64_t Frequency;
    uint64_t Period;    // counter ticks per frame, rounded down
    uint64_t Remainder; // ticks left over per frame, in 1/60 parts, so no drift accumulates
    uint64_t Carry = 0;
    uint64_t Deadline = 0;
};

}  // namespace kit
