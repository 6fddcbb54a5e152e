#include "kit/platform/Timing.h"

#include <windows.h>

// Windows 10 1803 and later; older headers do not name it.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform {

namespace {

// A plain sleep on Windows ends on the system's 15.6 ms tick; a high-resolution waitable timer
// ends within a fraction of a millisecond. Older systems without one get a timer on a 1 ms tick.
HANDLE ThreadTimer() {
    thread_local HANDLE timer = [] {
        HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (!t) {
            timeBeginPeriod(1);
            t = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        }
        return t;
    }();
    return timer;
}

}  // namespace

void PrepareTimedThread() { ThreadTimer(); }

uint64_t SteadyNanoseconds() {
    static const uint64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<uint64_t>(f.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const uint64_t ticks = static_cast<uint64_t>(count.QuadPart);
    return ticks / frequency * 1'000'000'000 + ticks % frequency * 1'000'000'000 / frequency;
}

void SleepUntil(uint64_t steadyNanoseconds) {
    const uint64_t now = SteadyNanoseconds();
    if (steadyNanoseconds <= now) return;
    HANDLE timer = ThreadTimer();
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>((steadyNanoseconds - now + 99) / 100);  // relative, 100 ns units
    if (!timer || !SetWaitableTimerEx(timer, &due, 0, nullptr, nullptr, nullptr, 0)) {
        Sleep(static_cast<DWORD>((steadyNanoseconds - now) / 1'000'000));
        return;
    }
    WaitForSingleObject(timer, INFINITE);
}

}  // namespace platform
