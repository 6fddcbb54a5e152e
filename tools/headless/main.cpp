// The game with the headless driver: scripted input, virtual time, screenshots, statistics,
// mixed audio, a per-frame trace and a soak bot. See docs/headless.md.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "Bot.h"
#include "PrivateDataCopy.h"
#include "ProgramInfo.h"
#include "SyncTest.h"
#include "app/GameApp.h"
#include "app/scripted/FrameTrace.h"
#include "app/scripted/RunnerOptions.h"
#include "app/scripted/ScriptPresses.h"
#include "app/scripted/ScriptedRun.h"
#include "game/S_MainGameClass.h"
#include "input/ScriptRecorder.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "kit/platform/Files.h"
#include "kit/platform/Processes.h"

namespace {

constexpr long RssReportInterval = 100000;

// A stop asked for by SIGTERM or SIGINT: the run ends at the next frame, so that the bot's private
// copy of the data and every output file are dealt with as at a normal end.
volatile std::sig_atomic_t StopSignal = 0;

void AskToStop(int signal) { StopSignal = signal; }

// Ends the process by the signal that stopped the run, as if it had not been caught.
void PassOnStopSignal() {
    if (StopSignal != 0) platform::EndByStopRequest(StopSignal);
}

struct FrameStats {
    std::vector<double> UpdateMs;
    std::vector<double> DrawMs;
};

double Percentile(std::vector<double> values, size_t perHundred) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * perHundred / 100)];
}

void PrintStats(const FrameStats& stats, long frames, double wallSeconds) {
    std::printf("frames %ld\n", frames);
    std::printf("update_ms_median %.4f\n", Percentile(stats.UpdateMs, 50));
    std::printf("draw_ms_median %.4f\n", Percentile(stats.DrawMs, 50));
    std::printf("update_ms_p99 %.4f\n", Percentile(stats.UpdateMs, 99));
    std::printf("draw_ms_p99 %.4f\n", Percentile(stats.DrawMs, 99));
    std::printf("wall_s %.3f\n", wallSeconds);
    std::printf("frames_per_second %.0f\n", wallSeconds > 0 ? frames / wallSeconds : 0.0);
}

bool ReportLost(const std::string& path) {
    std::fprintf(stderr, "hoshifuru-headless: could not write all of %s\n", path.c_str());
    return true;
}

// Closes an output file; false when any of what was written to it did not reach the file.
bool Close(std::unique_ptr<std::FILE, int (*)(std::FILE*)> file) {
    std::FILE* raw = file.release();
    const bool written = std::fflush(raw) == 0 && std::ferror(raw) == 0;
    return std::fclose(raw) == 0 && written;
}

// A bot's recording says what its session played, as the game's recordings do, so that a replay
// of it anywhere plays the same course in the same language.
std::string RecordingHeading(const std::optional<int64_t>& seed, GameLanguage language) {
    std::string heading = "# recorded by hoshifuru-headless --bot\n";
    if (seed) heading += "# seed " + std::to_string(*seed) + "\n";
    return heading + "# lang " + LanguageName(language) + "\n";
}

std::string AbsoluteFrom(const std::string& base, const std::string& path) {
    return path.empty() || platform::IsAbsolute(path) ? path : base + "/" + path;
}

}  // namespace

const char* const Usage =
    "usage: hoshifuru-headless [--data DIR] [--frames N] [--script FILE] [--seed N] [--shot FRAME:FILE.png]...\n"
    "                          [--no-draw] [--stats] [--audio FILE.wav] [--trace FILE] [--synctest]\n"
    "                          [--bot SEED [--bot-damage] [--record FILE]]\n"
    "The game without a window: scripted input, virtual time. The data is found as the game finds\n"
    "it (--data, the working directory, the installed data); see docs/headless.md.\n";

int main(int argc, char** argv) {
    platform::UseUtf8Arguments(argc, argv);
    if (const int answered = AnswerStandardOption(argc, argv, "hoshifuru-headless", Usage); answered >= 0) return answered;
    RunnerOptions options;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "hoshifuru-headless: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    platform::SurviveFileSizeLimit();
    ScriptedRun run;
    if (!ReadScriptedRun(options, run, error))
        return std::fprintf(stderr, "hoshifuru-headless: %s\n", error.c_str()), ScriptedRunRefused;

    // Output paths are taken relative to where the runner was started, not the data folder.
    const std::string workingFolder = platform::WorkingFolder();
    const std::string startDir = workingFolder.empty() ? "." : workingFolder;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, std::fclose);
    if (!options.TracePath.empty()) {
        // In binary: a trace is compared byte for byte with other systems' (text mode on Windows
        // would end its lines with CR LF).
        trace.reset(platform::OpenStream(options.TracePath, "wb"));
        if (!trace) return std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", options.TracePath.c_str()), 2;
    }
    ScriptRecorder recorder;
    if (!options.RecordPath.empty() && !recorder.Open(options.RecordPath, RecordingHeading(run.Seed, run.Language)))
        return std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", options.RecordPath.c_str()), 2;

    platform::CatchStopRequests(AskToStop);
    // The bot breaks files on purpose: it never gets the caller's own data folder.
    std::optional<PrivateDataCopy> botData;
    std::string dataDir = run.Places.DataDir;
    if (options.BotSeed) {
        botData.emplace(run.Places.DataDir);
        if (botData->Path().empty())
            return std::fprintf(stderr, "hoshifuru-headless: cannot copy %s\n", run.Places.DataDir.c_str()), 2;
        dataDir = botData->Path();
        run.Places.SaveFolder.clear();
    }
    KitHeadlessOptions kitOptions;
    kitOptions.noDraw = options.NoDraw;
    // Mixing costs more than a whole game frame; nobody hears it unless it is written out.
    kitOptions.mixAudio = !options.AudioPath.empty();
    kitOptions.logLoads = false;
    kitOptions.window = options.Window;
    if (!StartScriptedRun(run, dataDir, kitOptions, error))
        return std::fprintf(stderr, "hoshifuru-headless: %s\n", error.c_str()), ScriptedRunRefused;
    if (options.BotSeed)
        for (int pad = 1; pad <= 4; ++pad) KitHeadlessAttachPad(pad);
    if (!options.AudioPath.empty() && !KitHeadlessCaptureAudio(AbsoluteFrom(startDir, options.AudioPath).c_str()))
        return std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", options.AudioPath.c_str()), 2;
    // Output that could not be written makes the run fail, though the game itself plays on.
    bool outputLost = false;

    GameApp app;
    FrameStats stats;
    int frame = 0;
    long framesRun = 0;
    std::optional<SyncTest> synctest;
    if (options.SyncTest) synctest.emplace(static_cast<S_MainGameClass&>(*app.SceneFor(SceneMainGame)));
    int syncFailedAt = -1;
    app.OnFrame = [&](double updateMs, double drawMs) {
        if (options.Stats) {
            stats.UpdateMs.push_back(updateMs);
            stats.DrawMs.push_back(drawMs);
        }
        if (trace) std::fprintf(trace.get(), "%s\n", FormatTraceLine(frame, app).c_str());
        if (auto shot = options.Shots.find(frame); shot != options.Shots.end())
            if (!KitHeadlessSaveScreen(AbsoluteFrom(startDir, shot->second).c_str())) {
                std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", shot->second.c_str());
                outputLost = true;
            }
        if (synctest && syncFailedAt < 0 && !synctest->Failure().empty()) syncFailedAt = frame;
        ++framesRun;
        if (options.BotSeed && framesRun % RssReportInterval == 0)
            std::printf("rss_kb %ld %ld\n", framesRun, platform::ResidentKilobytes()), std::fflush(stdout);
    };

    std::optional<Bot> bot;
    if (options.BotSeed)
        bot.emplace(*options.BotSeed, [&](const ScriptInput& input, bool down) {
            ApplyScriptInput(input, down);
            recorder.Record(frame, input, down);
        });
    KitHeadlessSetFlipHook([&](int finished) {
        frame = finished + 1;
        if (StopSignal != 0 || (options.Frames >= 0 && frame >= options.Frames) || syncFailedAt >= 0) return false;
        PlayScriptFrame(run.Script, frame);
        if (bot) {
            if (options.BotDamage) bot->MaybeDamageFiles(app.TopSceneId());
            bot->PlanFrame(app.TopSceneId(), app.Stack().Scenes().size());
        }
        return true;
    });

    const auto start = std::chrono::steady_clock::now();
    const bool started = app.Setup();
    if (started) app.MainLoop();
    if (!options.AudioPath.empty() && !KitHeadlessFinishAudio())
        outputLost = ReportLost(options.AudioPath);
    KitEnd();
    if (!started) return 1;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.Stats) PrintStats(stats, framesRun, wall);
    if (synctest) std::printf("synctest_frames %ld\n", synctest->Checked());
    if (syncFailedAt >= 0)
        std::fprintf(stderr, "hoshifuru-headless: synctest: frame %d: %s\n", syncFailedAt, synctest->Failure().c_str());
    if (trace && !Close(std::move(trace))) outputLost = ReportLost(options.TracePath);
    if (!recorder.Close()) outputLost = ReportLost(options.RecordPath);
    botData.reset();
    PassOnStopSignal();
    return outputLost || syncFailedAt >= 0 ? 1 : 0;
}
