#include "kit/driver/FramePacer.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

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

// Both requests need no privilege; a kernel that does not know them refuses or ignores them and
// the pacing is only as prompt as before.
void AskForPromptWakeUps() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#ifdef SYS_sched_setattr
    SchedulingAttributes attributes{};
    attributes.Size = sizeof attributes;
    attributes.Nice = static_cast<int32_t>(getpriority(PRIO_PROCESS, 0));
    attributes.Runtime = SliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attributes, 0U);
#endif
}

uint64_t Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * NanosecondsPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

void SleepUntil(uint64_t time) {
    const timespec until{static_cast<time_t>(time / NanosecondsPerSecond),
                         static_cast<long>(time % NanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

// Tells the processor the thread is only waiting (on x86), which spares the other hardware thread
// of the core.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void SleepUntilBefore(uint64_t deadline, uint64_t margin) {
    if (deadline > Now() + margin) SleepUntil(deadline - margin);
}

}  // namespace

FramePacer::FramePacer() { AskForPromptWakeUps(); }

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
