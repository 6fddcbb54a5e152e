// What the screens and the saved tables cost: the score update at the end of a run (read through
// the kit, insert, replace the file with flushes to disk), the progress file save after a clear,
// and one menu frame (Update and Draw) on each sub-screen of the mode select and on the score table.
//
// Usage: bench-screens_bench [DATA_DIR]   (default: build/game, else game, from the working folder)
// Saved files are written in a temporary copy of the data folder's place, never in DATA_DIR.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "manifest/DataManifest.h"
#include "save/ScoreFiles.h"
#include "scenes/ChallengeScreen.h"
#include "scenes/S_ModeSelectClass.h"
#include "scenes/S_ScoreClass.h"
#include "scenes/S_TitleClass.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Print(const char* name, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) { return values[size_t(share * double(values.size() - 1))]; };
    std::printf("%-34s median %9.1f us  p99 %9.1f us  max %9.1f us\n", name, at(0.5), at(0.99), values.back());
}

template <typename Step>
std::vector<double> Time(int count, Step step) {
    std::vector<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        step(i);
        values.push_back(MicrosSince(start));
    }
    return values;
}

fs::path FindData(int argc, char** argv) {
    if (argc > 1) return fs::absolute(argv[1]);
    for (const char* candidate : {"build/game", "game"}) {
        if (fs::is_directory(fs::path(candidate) / Data::PictureFolder)) return fs::absolute(candidate);
    }
    return {};
}

void BenchSavedFiles() {
    GameMode = 0;
    Print("score update (read, insert, write)", Time(200, [](int i) { RecordRunResult(0, i * 7 % 1000); }));
    uint8_t cleared[ChallengeCount] = {1, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    Print("progress file save", Time(200, [&](int) { WriteChallengeProgress(cleared); }));
}

void BenchMenuFrames() {
    S_ModeSelectClass menu;
    menu.Enter();
    const struct {
        const char* Name;
        int32_t State;
    } screens[] = {{"menu frame: top menu (turning)", StateTopMenu}, {"menu frame: normal mode", StateNormalMode},
                   {"menu frame: cooperation", StateCooperation},   {"menu frame: joypad bindings", StatePadConfig},
                   {"menu frame: challenge list", StateChallenge},  {"menu frame: keyboard bindings", StateKeyConfig}};
    for (const auto& screen : screens) {
        menu.ModeState = screen.State;
        menu.MenuCursor = 0;
        Print(screen.Name, Time(600, [&](int i) {
                  // Keep the turning and sliding animations running: a right move every 15 frames.
                  InputState.ActionHold[0][ActRight] = i % 15 == 0 ? 1 : 0;
                  if (screen.State == StateChallenge) menu.MenuCursor %= ChallengeCount;
                  KitClearScreen();
                  menu.Update();
                  menu.ModeState = screen.State;
                  menu.Draw();
                  NextScene = -1;
              }));
    }
    InputState.ActionHold[0][ActRight] = 0;

    S_ScoreClass score;
    RecordRunResult(0, 305);
    score.Enter();
    Print("score table frame", Time(600, [&](int) {
              KitClearScreen();
              score.Update();
              score.Draw();
          }));
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path data = FindData(argc, argv);
    if (data.empty()) {
        std::fprintf(stderr, "no data folder (run make-data, or pass DATA_DIR)\n");
        return 1;
    }
    // The pictures come from the data folder; the saved files go to a scratch folder beside them
    // in a temporary place, reached through a link to every entry except data/.
    char pattern[] = "/tmp/hoshi-screens-bench-XXXXXX";
    const fs::path work = mkdtemp(pattern);
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() != "data") fs::create_symlink(entry.path(), work / entry.path().filename());
    }
    fs::current_path(work);

    KitUseHeadless(KitHeadlessOptions{});
    KitSetLogOutput(0);
    KitInit();
    KitSetDrawScreen(-2);
    LoadConfigImages();

    BenchSavedFiles();
    BenchMenuFrames();

    KitEnd();
    fs::current_path("/");
    fs::remove_all(work);
    return 0;
}
