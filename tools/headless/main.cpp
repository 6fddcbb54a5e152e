// The game with the headless driver: scripted input, virtual time, screenshots, statistics,
// mixed audio and a per-frame trace. See docs/headless.md.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "FrameTrace.h"
#include "InputScript.h"
#include "RunnerOptions.h"
#include "app/GameApp.h"
#include "game/GameTime.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

struct FrameStats {
    std::vector<double> UpdateMs;
    std::vector<double> DrawMs;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile99(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

void ApplyInput(const ScriptEvent& event) {
    if (event.Input.Pad == 0)
        KitHeadlessSetKey(event.Input.Code, event.Down);
    else
        KitHeadlessSetPadBit(event.Input.Pad, event.Input.Code, event.Down);
}

bool LoadScript(const std::string& path, InputScript& script) {
    if (path.empty()) return true;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "hoshifuru-headless: cannot read script %s\n", path.c_str());
        return false;
    }
    int line = 0;
    std::string error;
    if (!script.Parse(in, line, error)) {
        std::fprintf(stderr, "hoshifuru-headless: %s:%d: %s\n", path.c_str(), line, error.c_str());
        return false;
    }
    return true;
}

void PrintStats(const FrameStats& stats, long frames, double wallSeconds) {
    std::printf("frames %ld\n", frames);
    std::printf("update_ms_median %.4f\n", Median(stats.UpdateMs));
    std::printf("draw_ms_median %.4f\n", Median(stats.DrawMs));
    std::printf("update_ms_p99 %.4f\n", Percentile99(stats.UpdateMs));
    std::printf("draw_ms_p99 %.4f\n", Percentile99(stats.DrawMs));
    std::printf("wall_s %.3f\n", wallSeconds);
    std::printf("frames_per_second %.0f\n", wallSeconds > 0 ? frames / wallSeconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "hoshifuru-headless: %s\n", error.c_str());
        return 2;
    }
    InputScript script;
    if (!LoadScript(options.ScriptPath, script)) return 2;
    // Output paths are taken relative to where the runner was started, not the data folder.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, std::fclose);
    if (!options.TracePath.empty()) {
        trace.reset(std::fopen(options.TracePath.c_str(), "w"));
        if (!trace) return std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", options.TracePath.c_str()), 2;
    }
    char cwd[4096];
    const std::string startDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    auto outputPath = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : startDir + "/" + p; };
    if (chdir(options.DataDir.c_str()) != 0) {
        std::fprintf(stderr, "hoshifuru-headless: cannot enter %s\n", options.DataDir.c_str());
        return 2;
    }
    if (options.Seed) FixGameTime(static_cast<std::time_t>(*options.Seed));

    KitHeadlessOptions kitOptions;
    kitOptions.noDraw = options.NoDraw;
    KitUseHeadless(kitOptions);
    for (int pad : script.Pads()) KitHeadlessAttachPad(pad);
    if (!options.AudioPath.empty() && !KitHeadlessCaptureAudio(outputPath(options.AudioPath).c_str()))
        std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", options.AudioPath.c_str());

    GameApp app;
    FrameStats stats;
    int frame = 0;
    long framesRun = 0;
    app.OnFrame = [&](double updateMs, double drawMs) {
        if (options.Stats) {
            stats.UpdateMs.push_back(updateMs);
            stats.DrawMs.push_back(drawMs);
        }
        if (trace) std::fprintf(trace.get(), "%s\n", FormatTraceLine(frame, app).c_str());
        if (auto shot = options.Shots.find(frame); shot != options.Shots.end())
            if (!KitHeadlessSaveScreen(outputPath(shot->second).c_str()))
                std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", shot->second.c_str());
        ++framesRun;
    };
    KitHeadlessSetFlipHook([&](int finished) {
        frame = finished + 1;
        if (options.Frames >= 0 && frame >= options.Frames) return false;
        for (const ScriptEvent& event : script.EventsAt(frame)) ApplyInput(event);
        return true;
    });

    const auto start = std::chrono::steady_clock::now();
    app.Setup();
    app.MainLoop();
    KitEnd();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.Stats) PrintStats(stats, framesRun, wall);
    return 0;
}
