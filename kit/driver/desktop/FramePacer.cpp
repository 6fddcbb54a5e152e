#include "kit/driver/desktop/FramePacer.h"

#include "kit/platform/Timing.h"

namespace kit {

namespace {

constexpr uint64_t FramesPerSecond = 60;
constexpr uint64_t NanosecondsPerSecond = 1'000'000'000;
constexpr uint64_t Period = NanosecondsPerSecond / FramesPerSecond;
constexpr uint64_t PeriodRemainder = NanosecondsPerSecond % FramesPerSecond;

// A frame or two that came late (a busy machine) are made up by the next ones, so the game keeps
// its speed over time; beyond this the schedule starts afresh rather than rushing frames.
constexpr uint64_t MaxLateFrames = 4;

// A sleeping thread wakes a little late, and later when the processor is busy. The wait sleeps
// until this long before the deadline, then once more until shortly before it, and spins only the
// last stretch. A long spin would cost processor time and run the thread past its slice, so that
// the scheduler might hand the processor to a neighbour just before the deadline.
constexpr uint64_t CoarseWakeNanoseconds = 1'000'000;
constexpr uint64_t FineWakeNanoseconds = 150'000;

uint64_t Now() { return platform::SteadyNanoseconds(); }

// Tells the processor the thread is only waiting (on x86), which spares the other hardware thread
// of the core.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void SleepUntilBefore(uint64_t deadline, uint64_t margin) {
    if (deadline > Now() + margin) platform::SleepUntil(deadline - margin);
}

}  // namespace

FramePacer::FramePacer() { platform::PrepareTimedThread(); }

void FramePacer::Wait() {
    uint64_t now = Now();
    if (Deadline == 0 || now > Deadline + MaxLateFrames * Period) {
        Deadline = now + Period;
        Carry = 0;
        return;
    }
    SleepUntilBefore(Deadline, CoarseWakeNanoseconds);
    SleepUntilBefore(Deadline, FineWakeNanoseconds);
    while (Now() < Deadline) Relax();
    Deadline += Period;
    Carry += PeriodRemainder;
    if (Carry >= FramesPerSecond) {
        Carry -= FramesPerSecond;
        ++Deadline;
    }
}

}  // namespace kit
