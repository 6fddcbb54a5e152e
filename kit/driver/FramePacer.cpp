#include "kit/driver/FramePacer.h"

#include <SDL2/SDL_timer.h>

#include <time.h>

namespace kit {

namespace {

constexpr uint64_t FramesPerSecond = 60;

// A frame or two that came late (a busy machine) are made up by the next ones, so the game keeps
// its speed over time; beyond this the schedule starts afresh rather than rushing frames.
constexpr uint64_t MaxLateFrames = 4;

// The sleep ends this early and the rest is spun, since a sleeping thread wakes a little late.
constexpr uint64_t SpinMicroseconds = 1000;

void SleepNanoseconds(uint64_t ns) {
    timespec pause{static_cast<time_t>(ns / 1000000000u), static_cast<long>(ns % 1000000000u)};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

}  // namespace

FramePacer::FramePacer()
    : Frequency(SDL_GetPerformanceFrequency()),
      Period(Frequency / FramesPerSecond),
      Remainder(Frequency % FramesPerSecond) {}

void FramePacer::Wait() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (Deadline == 0 || now > Deadline + MaxLateFrames * Period) {
        Deadline = now + Period;
        Carry = 0;
        return;
    }
    const uint64_t spin = Frequency * SpinMicroseconds / 1000000u;
    if (Deadline > now + spin) SleepNanoseconds((Deadline - now - spin) * 1000000000u / Frequency);
    while ((now = SDL_GetPerformanceCounter()) < Deadline) {
    }
    Deadline += Period;
    Carry += Remainder;
    if (Carry >= FramesPerSecond) {
        Carry -= FramesPerSecond;
        ++Deadline;
    }
}

}  // namespace kit
