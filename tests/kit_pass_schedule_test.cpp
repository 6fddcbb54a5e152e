// The page's frame step: 60 game passes a second whatever the display's refresh rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/driver/PassSchedule.h"

namespace {

struct Display {
    double Hz;
    double JitterMs;  // each refresh comes this much early or late, alternately
};

// Passes run in `seconds` of refreshes, with the largest number any one refresh ran.
struct Outcome {
    int Passes = 0;
    int MostAtOnce = 0;
    int Empty = 0;  // refreshes that ran no pass
};

Outcome Refreshes(const Display& display, double seconds) {
    kit::PassSchedule schedule;
    Outcome outcome;
    const int refreshes = static_cast<int>(seconds * display.Hz);
    for (int i = 0; i < refreshes; ++i) {
        const double jitter = (i % 2 ? 1 : -1) * display.JitterMs * (i > 0);
        const int due = schedule.PassesDue(1000.0 + i * 1000.0 / display.Hz + jitter);
        outcome.Passes += due;
        outcome.MostAtOnce = std::max(outcome.MostAtOnce, due);
        outcome.Empty += due == 0;
    }
    return outcome;
}

TEST(PassSchedule, SixtyPassesASecondOnEveryDisplay) {
    const struct {
        Display On;
        int MostAtOnce;
    } cases[] = {
        {{60.0, 0.0}, 1}, {{60.0, 2.0}, 1}, {{59.94, 1.0}, 1}, {{120.0, 1.0}, 1},
        {{144.0, 1.0}, 1}, {{75.0, 0.5}, 1}, {{30.0, 2.0}, 2},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Refreshes(c.On, 10.0);
        EXPECT_NEAR(outcome.Passes, 600, 2) << c.On.Hz << " Hz";
        EXPECT_EQ(outcome.MostAtOnce, c.MostAtOnce) << c.On.Hz << " Hz";
    }
}

TEST(PassSchedule, AJitteryRefreshAtSixtyHertzNeverSkipsAPass) {
    EXPECT_EQ(Refreshes({60.0, 3.0}, 10.0).Empty, 0);
}

TEST(PassSchedule, AStallIsNotRacedThrough) {
    kit::PassSchedule schedule;
    EXPECT_EQ(schedule.PassesDue(0.0), 1);
    EXPECT_EQ(schedule.PassesDue(1000.0 / 60.0), 1);
    EXPECT_EQ(schedule.PassesDue(5000.0), 1);  // a hidden tab came back after five seconds
    EXPECT_EQ(schedule.PassesDue(5000.0 + 1000.0 / 60.0), 1);
}

}  // namespace
