// Waiting for a frame's deadline as closely as the system allows.
#pragma once

#include <cstdint>

namespace platform {

// Asks the system to wake the calling thread close to the times it asks for; once per thread.
void PrepareTimedThread();

// Nanoseconds on a clock that never goes back (not the time of day).
uint64_t SteadyNanoseconds();

// Sleeps until that time on the same clock, or returns at once when it has passed.
void SleepUntil(uint64_t steadyNanoseconds);

}  // namespace platform
