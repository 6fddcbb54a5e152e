#include "kit/driver/PassSchedule.h"

#include <cmath>

namespace kit {

namespace {
constexpr double PassMs = 1000.0 / 60.0;
// A display refresh a little early or late still runs one pass: the schedule may run this much of
// a pass ahead, so that the refresh's jitter on a 60 Hz display never makes 0 then 2 passes.
constexpr double EarlyPasses = 0.25;
// Owing more than this many passes is a stall (a hidden tab, a debugger), not a slow display:
// start afresh rather than race through the backlog.
constexpr double StallPasses = 4.0;
}  // namespace

int PassSchedule::PassesDue(double nowMs) {
    Owed = LastMs < 0 ? 1.0 : Owed + (nowMs - LastMs) / PassMs;
    LastMs = nowMs;
    if (Owed > StallPasses) Owed = 1.0;
    const double due = std::floor(Owed + EarlyPasses);
    Owed -= due;
    return static_cast<int>(due);
}

}  // namespace kit
