#include "kit/KitBrowser.h"

#include <cmath>

#include "kit/platform/Page.h"

namespace {

constexpr double PassMs = 1000.0 / 60.0;
// A display refresh a little early or late still runs one pass: the schedule may run this much of
// a pass ahead, so that the refresh's jitter on a 60 Hz display never makes 0 then 2 passes.
constexpr double EarlyPasses = 0.25;
// Owing more than this many passes is a stall, not a slow display: start afresh.
constexpr double StallPasses = 4.0;
// Unpaced, the page gets its turn after this long.
constexpr double UnpacedSliceMs = 12.0;

struct BrowserLoop {
    std::function<bool()> Pass;
    std::function<void()> Finished;
    bool Paced = true;
    double LastMs = -1.0;
    double Owed = 0.0;  // passes, fractions included
};

// The passes this refresh runs.
int PassesDue(BrowserLoop& loop, double nowMs) {
    loop.Owed = loop.LastMs < 0 ? 1.0 : loop.Owed + (nowMs - loop.LastMs) / PassMs;
    loop.LastMs = nowMs;
    if (loop.Owed > StallPasses) loop.Owed = 1.0;
    const double due = std::floor(loop.Owed + EarlyPasses);
    loop.Owed -= due;
    return static_cast<int>(due);
}

void End(BrowserLoop& loop) {
    platform::StopRefreshCalls();
    loop.Finished();
    delete &loop;
}

void Refresh(void* argument) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(argument);
    const double start = platform::PageMilliseconds();
    if (loop.Paced) {
        for (int due = PassesDue(loop, start); due > 0; --due)
            if (!loop.Pass()) return End(loop);
        return;
    }
    do {
        if (!loop.Pass()) return End(loop);
    } while (platform::PageMilliseconds() - start < UnpacedSliceMs);
}

}  // namespace

void KitRunMainLoop(std::function<bool()> pass, std::function<void()> finished, bool paced) {
    auto* loop = new BrowserLoop{std::move(pass), std::move(finished), paced};
    platform::StartRefreshCalls(Refresh, loop);
}
