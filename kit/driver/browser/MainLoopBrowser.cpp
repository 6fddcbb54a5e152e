/*
 * Drives the main loop from the page's refresh calls: each call runs the passes the schedule says
 * are due, or, unpaced, runs passes for a slice of time. The first pass that returns false ends
 * the loop.
 */
#include "kit/KitBrowser.h"

#include "kit/driver/PassSchedule.h"
#include "kit/platform/Page.h"

namespace {

// Unpaced, the page gets its turn after this long.
constexpr double UnpacedSliceMs = 12.0;

struct BrowserLoop {
    std::function<bool()> Pass;
    std::function<void()> Finished;
    bool Paced = true;
    kit::PassSchedule Schedule;
};

void End(BrowserLoop& loop) {
    platform::StopRefreshCalls();
    loop.Finished();
    delete &loop;
}

void Refresh(void* argument) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(argument);
    const double start = platform::PageMilliseconds();
    if (loop.Paced) {
        for (int due = loop.Schedule.PassesDue(start); due > 0; --due)
            if (!loop.Pass()) return End(loop);
        return;
    }
    // Unpaced, each refresh runs at least one pass, and more follow while under 12 ms have gone
    // since the refresh began.
    do {
        if (!loop.Pass()) return End(loop);
    } while (platform::PageMilliseconds() - start < UnpacedSliceMs);
}

}  // namespace

void KitRunMainLoop(std::function<bool()> pass, std::function<void()> finished, bool paced) {
    auto* loop = new BrowserLoop{std::move(pass), std::move(finished), paced};
    platform::StartRefreshCalls(Refresh, loop);
}
