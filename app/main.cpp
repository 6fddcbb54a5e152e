// The game program: finds its data, saves and settings, opens the window and runs the game.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataPlaces.h"
#include "app/GameApp.h"
#include "app/GameLanguage.h"
#include "app/InputJournal.h"
#include "app/SettingsKeeper.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/platform/Files.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "hoshifuru: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    std::string error;
    switch (ParseGameCommandLine(argc, argv, options, error)) {
        case CommandLineAnswer::Done: return 0;
        case CommandLineAnswer::Error:
            std::fprintf(stderr, "hoshifuru: %s\n%s", error.c_str(), GameUsage);
            return 2;
        case CommandLineAnswer::Run: break;
    }
    const PlaceEnvironment env = CurrentEnvironment();
    DataPlaces places;
    if (!FindDataPlaces(options.DataDir, env, places, error)) return Fail(error);
    if (!places.Warning.empty()) std::fprintf(stderr, "hoshifuru: %s\n", places.Warning.c_str());

    // Files named on the command line are taken from where the player started the game.
    const auto fromStart = [&](const std::string& path) { return path[0] == '/' ? path : env.WorkingDir + "/" + path; };
    std::optional<InputRecording> recording;
    std::optional<InputReplay> replay;
    if (!options.RecordPath.empty()) {
        recording.emplace();
        if (!recording->Open(fromStart(options.RecordPath), static_cast<long>(std::time(nullptr)))) return Fail("cannot write " + options.RecordPath);
    }
    if (!options.ReplayPath.empty()) {
        replay.emplace();
        if (!replay->Load(fromStart(options.ReplayPath), error)) return Fail(error);
    }
    if (!platform::EnterFolder(places.DataDir)) return Fail("cannot enter " + places.DataDir);
    KitSetSaveFolder(places.SaveFolder.c_str());

    SettingsKeeper settings(SettingsPath(env));
    settings.Load(options.FullScreen);
    UseLanguage(ChooseLanguage(options.Language, LanguageNamed(settings.Current().Language),
                               [](const char* name) { return std::getenv(name); }));

    GameApp app;
    app.Windowed = !settings.Current().FullScreen;
    app.PauseOnFocusLoss = !recording && !replay;
    app.BeforeFrame = [&](int frame) {
        if (replay) replay->BeforeFrame(frame);
    };
    app.AfterFrame = [&](int frame) {
        if (recording) recording->AfterFrame(frame);
        settings.AfterFrame();
    };
    const bool started = app.Setup();
    if (started) app.MainLoop();
    settings.Finish();
    KitEnd();
    return started ? 0 : 1;
}
