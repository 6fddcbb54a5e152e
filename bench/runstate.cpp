// Figures of a run saved, put back and stepped without painting, as a session does when a late
// input differs from its guess, on the game's own course with four players in cooperation:
//  - the size of a run's state in bytes;
//  - the time to save it, to put it back, and to hash it;
//  - the time of one step without painting;
//  - the time to play 8 frames again: the run put back 8 frames and 8 replayed steps.
// Every replay is checked to come back to the state it left. A run starts again as soon as a
// player is out, so that four players play throughout.
// Usage: bench-runstate [GAME_DIR] (default: build/game). Prints `name value` lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "game/GameState.h"
#include "game/GameTime.h"
#include "game/RunState.h"
#include "game/S_MainGameClass.h"
#include "input/FrameInput.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sayuri, Kenta, Midori and Rinne.
constexpr int32_t FourPlayers = 1 + 20 + 300 + 5000;
constexpr int ReplayFrames = 8;
constexpr long MeasuredFrames = 20000;

// Where the timed hashes go, so that none is left out as unused.
volatile uint64_t HashSink = 0;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Each player runs right, jumps on a beat of its own and presses the special now and then.
FrameInput InputOf(long frame) {
    FrameInput input = 0;
    for (int p = 0; p < PlayerCount; ++p) {
        uint32_t bits = 1u << ActRight;
        if ((frame + 11 * p) % 45 < 12) bits |= 1u << ActJump;
        if ((frame + 5 * p) % 23 == 0) bits |= 1u << ActSpecial;
        input = WithPlayerBits(input, p, bits);
    }
    return input;
}

void StartRun(S_MainGameClass& scene) {
    ResetGameState();
    GameMode = FourPlayers;
    scene.Enter();
}

int PlayersIn(const S_MainGameClass& scene) {
    int in = 0;
    for (int p = 0; p < PlayerCount; ++p) in += scene.PlayerSlot(p) != -1;
    return in;
}

double Percentile(std::vector<double> values, size_t perHundred) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * perHundred / 100)];
}

void Print(const char* name, const std::vector<double>& microseconds) {
    std::printf("%s_us_median %.3f\n", name, Percentile(microseconds, 50));
    std::printf("%s_us_p99 %.3f\n", name, Percentile(microseconds, 99));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : "build/game";
    std::error_code error;
    std::filesystem::current_path(data, error);
    if (error) {
        std::fprintf(stderr, "bench-runstate: no game folder %s\n", data.c_str());
        return 2;
    }
    KitUseHeadless(KitHeadlessOptions{true, false, false});
    KitSetLogOutput(0);
    KitInit();
    FixGameTime(2026);

    S_MainGameClass scene;
    StartRun(scene);
    // Ring[k % 9] holds the state at the start of the run's frame k, and Inputs[k % 9] its input.
    RunState ring[ReplayFrames + 1];
    FrameInput inputs[ReplayFrames + 1];
    RunState now;
    std::vector<double> save, restore, hash, step, replay;
    long runs = 1, mismatches = 0;
    long frame = 0;  // of the current run
    for (long measured = 0; measured < MeasuredFrames; ++measured, ++frame) {
        if (PlayersIn(scene) < PlayerCount) {
            scene.Leave();
            StartRun(scene);
            frame = 0;
            ++runs;
        }
        const int slot = static_cast<int>(frame % (ReplayFrames + 1));
        inputs[slot] = InputOf(measured);
        auto start = Clock::now();
        SaveRun(scene, ring[slot]);
        save.push_back(MicrosecondsSince(start));
        start = Clock::now();
        HashSink = HashRun(ring[slot]);
        hash.push_back(MicrosecondsSince(start));
        start = Clock::now();
        RestoreRun(scene, ring[slot]);
        restore.push_back(MicrosecondsSince(start));
        start = Clock::now();
        scene.Advance(inputs[slot], false);
        step.push_back(MicrosecondsSince(start));
        if (frame < ReplayFrames) continue;

        SaveRun(scene, now);
        const uint64_t expected = HashRun(now);
        start = Clock::now();
        const long first = frame - ReplayFrames + 1;
        RestoreRun(scene, ring[first % (ReplayFrames + 1)]);
        for (long f = first; f <= frame; ++f) scene.Advance(inputs[f % (ReplayFrames + 1)], true);
        replay.push_back(MicrosecondsSince(start));
        SaveRun(scene, now);
        if (HashRun(now) != expected) ++mismatches;
    }
    std::printf("snapshot_bytes %zu\n", sizeof(RunState));
    Print("save", save);
    Print("restore", restore);
    Print("hash", hash);
    Print("step", step);
    Print("replay8", replay);
    std::printf("frames %ld\n", MeasuredFrames);
    std::printf("runs %ld\n", runs);
    std::printf("replay_mismatches %ld\n", mismatches);
    scene.Leave();
    KitEnd();
    return mismatches == 0 ? 0 : 1;
}
