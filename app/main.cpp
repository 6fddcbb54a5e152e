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
#include "kit/platform/Processes.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "hoshifuru: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseUtf8Arguments(argc, argv);
    platform::SurviveFileSizeLimit();
    platform::EndGameOnHangUp();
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
    if (!places.SaveFolderError.empty()) SayNoSaveFolder(places.SaveFolder, places.SaveFolderError);

    // Files named on the command line are taken from where the player started the game.
    const auto fromStart = [&](const std::string& path) { return platform::IsAbsolute(path) ? path : env.WorkingDir + "/" + path; };
    std::optional<InputReplay> replay;
    if (!options.ReplayPath.empty()) {
        replay.emplace();
        if (!replay->Load(fromStart(options.ReplayPath), error)) return Fail(error);
    }
    if (!platform::EnterFolder(places.DataDir)) return Fail("cannot enter " + places.DataDir);
    KitSetSaveFolder(Data::SaveFolder, places.SaveFolder.c_str());

    SettingsKeeper settings(SettingsPath(env));
    settings.Load(options.FullScreen);
    // A replay speaks the language it was recorded in, as the player's own setting would.
    const std::optional<GameLanguage> kept =
        replay && replay->Language() ? replay->Language() : LanguageNamed(settings.Current().Language);
    const GameLanguage language = ChooseLanguage(options.Language, kept, [](const char* name) { return std::getenv(name); });
    UseLanguage(language);

    std::optional<InputRecording> recording;
    if (!options.RecordPath.empty()) {
        recording.emplace();
        if (!recording->Open(fromStart(options.RecordPath), static_cast<int64_t>(std::time(nullptr)), language))
            return Fail("cannot write " + options.RecordPath);
    }

    GameApp app;
    app.Windowed = !settings.Current().FullScreen;
    // A recording or a replay runs to its end whether or not the window has the focus.
    app.PauseOnFocusLoss = !recording && !replay;
    app.LanguagePicked() = [&settings](GameLanguage language) { settings.KeepLanguage(language); };
    KitSetRunWhileInactive(recording || replay);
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
    // A recording that did not reach its file whole fails the session, though the game played on.
    if (recording && !recording->Finish()) return Fail("could not write all of " + options.RecordPath);
    return started ? 0 : 1;
}
