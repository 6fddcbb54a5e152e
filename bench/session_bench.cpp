// Online play's session under the network conditions it is held to, two and four machines in
// one process on simulated time, with a toy game that costs about as much per frame as the run
// (20 µs, measured and set at the start). Prints per condition: frames played again per second and
// machine, the longest rollback, bytes per second on each link (client to host and host to each
// client), and the time of a displayed frame with its rollbacks (median, 99th percentile, longest),
// by the thread's CPU time, which other busy programs on the machine do not stretch (the simulated
// network's own work is in it, and small beside the game's).
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/session/SessionRig.h"

namespace {

constexpr int64_t Second = 1'000'000;
constexpr int64_t Millisecond = 1'000;
constexpr int64_t Seconds = 60;  // simulated, per condition
constexpr double FrameCostMicros = 20;

double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The toy game's time per frame with `rounds` of extra work: the best of a few tries.
double FrameMicros(int32_t rounds) {
    constexpr int Frames = 400;
    double best = 1e9;
    for (int attempt = 0; attempt < 5; ++attempt) {
        ToyGame game(rounds);
        const double start = ThreadMicros();
        for (int frame = 0; frame < Frames; ++frame) game.Advance(static_cast<FrameInput>(frame), false);
        best = std::min(best, (ThreadMicros() - start) / Frames);
    }
    return best;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

struct Condition {
    const char* Name;
    LinkConditions Link;
    int64_t BurstMicros;   // everything lost for this long, 20 s in
    int64_t FreezeMicros;  // the last machine not called for this long, 20 s in
};

void Measure(const Condition& condition, int32_t players, int32_t rounds) {
    RigSetup setup;
    setup.Players = players;
    setup.Link = condition.Link;
    setup.WorkRounds = rounds;
    setup.TimePasses = true;
    setup.Seed = 5;
    SessionRig rig(setup);
    if (condition.BurstMicros > 0) rig.Network().LoseBurst(20 * Second, condition.BurstMicros);
    rig.RunUntil(20 * Second);
    if (condition.FreezeMicros > 0) rig.Freeze(players - 1, condition.FreezeMicros);
    rig.RunUntil(Seconds * Second);

    std::vector<double> passes;
    int64_t replayed = 0;
    int32_t longest = 0;
    int64_t waits = 0;
    int64_t skips = 0;
    int64_t confirmed = INT64_MAX;
    bool running = true;
    for (int32_t index = 0; index < rig.Count(); ++index) {
        const SessionRig::Machine& machine = rig.At(index);
        passes.insert(passes.end(), machine.PassMicros.begin(), machine.PassMicros.end());
        const SessionStats stats = machine.Session->Stats();
        replayed += stats.Frames.FramesReplayed;
        longest = std::max(longest, stats.Frames.LongestRollback);
        waits += stats.WaitingPasses;
        skips += stats.Skips;
        confirmed = std::min<int64_t>(confirmed, machine.Session->ConfirmedFrames());
        running = running && machine.Session->Phase() == SessionPhase::Running;
    }
    int64_t up = 0;
    int64_t down = 0;
    for (int32_t client = 1; client < players; ++client) {
        up += rig.Network().BytesSent(*rig.At(client).Transport, 0);
        down += rig.Network().BytesSent(*rig.At(0).Transport, client - 1);
    }
    const double links = players - 1;
    std::printf("%-26s %7d %10.1f %8d %9.0f %9.0f %8.1f %8.1f %8.1f %7.2f %7.2f %9lld %s\n", condition.Name, players,
                static_cast<double>(replayed) / players / Seconds, longest, up / links / Seconds,
                down / links / Seconds, Percentile(passes, 0.5), Percentile(passes, 0.99),
                Percentile(passes, 1.0), 100.0 * waits / passes.size(), 100.0 * skips / passes.size(),
                static_cast<long long>(confirmed), running ? "" : "(ended)");
}

}  // namespace

int main() {
    constexpr int32_t Trial = 10'000;
    const int32_t rounds = std::max<int32_t>(1, static_cast<int32_t>(Trial * FrameCostMicros / FrameMicros(Trial)));
    const double frameMicros = FrameMicros(rounds);
    std::printf("toy game: %.1f us a frame (%d rounds); %lld s simulated per condition\n", frameMicros, rounds,
                static_cast<long long>(Seconds));
    std::printf("%-26s %7s %10s %8s %9s %9s %8s %8s %8s %7s %7s %9s\n", "condition", "players", "replayed/s",
                "longest", "up_B/s", "down_B/s", "pass_med", "pass_p99", "pass_max", "wait_%", "skip_%",
                "confirmed");
    const Condition conditions[] = {
        {"0 ms", {}, 0, 0},
        {"50+-10 ms, 5 % loss", {50 * Millisecond, 10 * Millisecond, 0.05, 0}, 0, 0},
        {"100+-30 ms, 10 % loss", {100 * Millisecond, 30 * Millisecond, 0.10, 0}, 0, 0},
        {"20 ms, 1 s lost", {20 * Millisecond, 5 * Millisecond, 0.01, 0}, Second, 0},
        {"50 ms, one frozen 2 s", {50 * Millisecond, 10 * Millisecond, 0.01, 0}, 0, 2 * Second},
    };
    for (const Condition& condition : conditions)
        for (int32_t players : {2, 4}) Measure(condition, players, rounds);
    std::printf("pass times in us of CPU time; goal: pass_p99 under 2000 at 100 ms with 10 %% loss\n");
    std::printf("conditions are per link: between two clients, through the host, an input takes two links\n");
    return 0;
}
