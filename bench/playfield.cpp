// Figures of the play field on the headless kit:
//  - median update and draw time per frame of a scripted one-player run, measured only on frames
//    where the fog is at full opacity (the heaviest picture of a run);
//  - frames per second of update-only simulation over 100,000 frames of the same script, runs
//    restarted whenever one ends.
// Usage: bench-playfield [GAME_DIR] (default: build/game). Prints `name value` lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/SceneClass.h"
#include "game/GameState.h"
#include "game/GameTime.h"
#include "game/S_MainGameClass.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Right held throughout, jump held 12 frames out of every 45: runs long enough to scroll and to
// meet the chunks' obstacles.
void ScriptedInput(long frame) {
    int32_t(&hold)[ActionCount] = InputState.ActionHold[0];
    hold[ActRight] += 1;
    hold[ActJump] = frame % 45 < 12 ? hold[ActJump] + 1 : 0;
}

void StartRun(S_MainGameClass& scene) {
    ResetGameState();
    scene.Enter();
}

void RestartIfOver(S_MainGameClass& scene) {
    if (NextScene == -1) return;
    scene.Leave();
    StartRun(scene);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : "build/game";
    std::error_code error;
    std::filesystem::current_path(data, error);
    if (error) {
        std::fprintf(stderr, "bench-playfield: no game folder %s\n", data.c_str());
        return 2;
    }
    KitUseHeadless(KitHeadlessOptions{false, false});
    KitSetLogOutput(0);
    KitInit();
    KitSetDrawScreen(-2);
    FixGameTime(2026);

    S_MainGameClass scene;
    StartRun(scene);
    std::vector<double> updateMs, drawMs;
    long frame = 0;
    for (; updateMs.size() < 2000 && frame < 400000; ++frame) {
        KitClearScreen();
        ScriptedInput(frame);
        const bool fogFull = scene.Fog() == 180;
        const auto start = Clock::now();
        scene.Update();
        const double update = MillisecondsSince(start);
        const auto drawStart = Clock::now();
        scene.Draw();
        const double draw = MillisecondsSince(drawStart);
        if (fogFull) {
            updateMs.push_back(update);
            drawMs.push_back(draw);
        }
        KitFlipScreen();
        RestartIfOver(scene);
    }
    std::printf("fog_frames %zu\n", updateMs.size());
    std::printf("update_ms_median %.4f\n", Median(updateMs));
    std::printf("draw_ms_median %.4f\n", Median(drawMs));

    constexpr long SimulatedFrames = 100000;
    scene.Leave();
    StartRun(scene);
    long runs = 1;
    const auto simStart = Clock::now();
    for (long f = 0; f < SimulatedFrames; ++f) {
        ScriptedInput(f);
        scene.Update();
        if (NextScene != -1) ++runs;
        RestartIfOver(scene);
    }
    const double seconds = MillisecondsSince(simStart) / 1000.0;
    std::printf("simulated_frames %ld\n", SimulatedFrames);
    std::printf("simulated_runs %ld\n", runs);
    std::printf("update_only_frames_per_second %.0f\n", SimulatedFrames / seconds);
    scene.Leave();
    KitEnd();
    return 0;
}
