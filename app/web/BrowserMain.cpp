// The game in a browser page. The page has put the data into /game and the player's storage at
// /saves (kept in the browser's IndexedDB) before this runs; the browser then calls the main
// loop, so everything the loop uses lives on after main returns.
//
// The page's test hook (?script=URL&frames=N&seed=N) starts this program with the headless
// runner's options --script, --frames and --seed instead: the script plays from the title with
// the headless runner's driver, unpaced, shown on the canvas, and the per-frame trace goes to
// standard output (the browser's console) exactly as the runner's --trace writes it, followed by
// "# trace end". Its saves stay in the page's memory, apart from the player's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DataPlaces.h"
#include "app/GameApp.h"
#include "app/GameLanguage.h"
#include "app/SettingsKeeper.h"
#include "app/scripted/FrameTrace.h"
#include "app/scripted/RunnerOptions.h"
#include "app/scripted/ScriptedRun.h"
#include "kit/Kit.h"
#include "kit/KitBrowser.h"
#include "kit/KitDesktop.h"
#include "kit/KitHeadless.h"
#include "kit/platform/Files.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"

namespace {

constexpr const char* DataFolder = "/game";
constexpr const char* SaveFolder = "/saves/data";
constexpr const char* SettingsFile = "/saves/settings.ini";
constexpr const char* TraceEnd = "# trace end";

int Fail(const std::string& message) {
    std::fprintf(stderr, "hoshifuru: %s\n", message.c_str());
    return 1;
}

// What the player's session keeps alive between the browser's calls.
struct PlayerSession {
    GameApp App;
    SettingsKeeper Settings{SettingsFile};
    int Frame = 0;
};

int PlayForThePlayer() {
    if (!platform::EnterFolder(DataFolder)) return Fail(std::string("no game data in ") + DataFolder);
    std::string reason;
    if (!MakeFolders(SaveFolder, reason)) SayNoSaveFolder(SaveFolder, reason);
    KitSetSaveFolder(Data::SaveFolder, SaveFolder);
    auto* session = new PlayerSession;
    session->Settings.Load(std::nullopt);
    // The browser's language comes as the locale would (LANG, made from the browser's first
    // language by the page's runtime).
    UseLanguage(ChooseLanguage(std::nullopt, LanguageNamed(session->Settings.Current().Language),
                               [](const char* name) { return std::getenv(name); }));
    session->App.Windowed = true;
    session->App.AfterFrame = [session](int) { session->Settings.AfterFrame(); };
    if (!session->App.Setup()) return 1;
    KitRunMainLoop([session] { return session->App.RunPass(session->Frame++); },
                   [session] {
                       session->Settings.Finish();
                       KitEnd();
                       std::puts("# game end");
                   },
                   true);
    return 0;
}

// What a scripted run keeps alive between the browser's calls.
struct ScriptedSession {
    RunnerOptions Options;
    ScriptedRun Run;
    GameApp App;
    int Frame = 0;   // as the flip hook numbers them, for the trace
    int Passes = 0;
};

// As `hoshifuru-headless --data DIR --script FILE --frames N --seed N --trace ...` runs it.
int PlayTheScript(int argc, char** argv) {
    auto* session = new ScriptedSession;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, session->Options, error)) return Fail(error), ScriptedRunRefused;
    if (session->Options.DataDir.empty()) session->Options.DataDir = DataFolder;
    if (!ReadScriptedRun(session->Options, session->Run, error)) return Fail(error), ScriptedRunRefused;
    KitHeadlessOptions kit;
    kit.mixAudio = false;
    kit.logLoads = false;
    kit.window = true;  // the page's canvas
    if (!StartScriptedRun(session->Run, session->Run.Places.DataDir, kit, error)) return Fail(error), ScriptedRunRefused;
    session->App.OnFrame = [session](double, double) {
        std::printf("%s\n", FormatTraceLine(session->Frame, session->App).c_str());
    };
    KitHeadlessSetFlipHook([session](int finished) {
        session->Frame = finished + 1;
        if (session->Options.Frames >= 0 && session->Frame >= session->Options.Frames) return false;
        PlayScriptFrame(session->Run.Script, session->Frame);
        return true;
    });
    if (!session->App.Setup()) return 1;
    KitRunMainLoop([session] { return session->App.RunPass(session->Passes++); },
                   [] {
                       std::printf("%s\n", TraceEnd);
                       std::fflush(stdout);
                   },
                   false);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return argc > 1 ? PlayTheScript(argc, argv) : PlayForThePlayer();
}
