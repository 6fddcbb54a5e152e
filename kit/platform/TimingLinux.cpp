#include "kit/platform/Timing.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint64_t NanosecondsPerSecond = 1'000'000'000;

// The slice the thread asks of the scheduler. One shorter than the default lets the thread take
// the processor from a busy neighbour as soon as its sleep ends, instead of waiting for the
// neighbour's slice to run out; a frame's work fits in it several times over.
constexpr uint64_t SliceNanoseconds = 500'000;

// The kernel's own layout of sched_attr; C libraries of our era do not declare it.
struct SchedulingAttributes {
    uint32_t Size;
    uint32_t Policy;
    uint64_t Flags;
    int32_t Nice;
    uint32_t Priority;
    uint64_t Runtime;
    uint64_t Deadline;
    uint64_t Period;
};

}  // namespace

// Both requests need no privilege; a kernel that does not know them refuses or ignores them and
// the pacing is only as prompt as before.
void PrepareTimedThread() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#ifdef SYS_sched_setattr
    SchedulingAttributes attributes{};
    attributes.Size = sizeof attributes;
    attributes.Nice = static_cast<int32_t>(getpriority(PRIO_PROCESS, 0));
    attributes.Runtime = SliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attributes, 0U);
#endif
}

uint64_t SteadyNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * NanosecondsPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

void SleepUntil(uint64_t steadyNanoseconds) {
    const timespec until{static_cast<time_t>(steadyNanoseconds / NanosecondsPerSecond),
                         static_cast<long>(steadyNanoseconds % NanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

}  // namespace platform
