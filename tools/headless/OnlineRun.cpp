#include "OnlineRun.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "ProgramInfo.h"
#include "app/DirectRun.h"
#include "app/scripted/FrameTrace.h"
#include "game/S_MainGameClass.h"
#include "input/FrameInput.h"
#include "kit/KitHeadless.h"
#include "session/RunSessionGame.h"
#include "session/Session.h"

namespace {

// After the last frame, a machine keeps answering for this long so that the others can confirm it.
constexpr auto LingerTime = std::chrono::milliseconds(1500);
// A pass that played nothing sleeps this long rather than spin a core.
constexpr auto IdleSleep = std::chrono::milliseconds(1);

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

S_MainGameClass& MainGame(GameApp& app) { return static_cast<S_MainGameClass&>(*app.SceneFor(SceneMainGame)); }

S_MainGameClass& Enter(GameApp& app, const DirectRun& direct) {
    if (const std::string refused = CheckDirectRun(direct); !refused.empty()) throw std::runtime_error(refused);
    StartDirectRun(app, direct);
    return MainGame(app);
}

// The runner's pass loop: the script's next frame pressed once the last one's actions were taken.
class Passes {
public:
    Passes(const ScriptedRun& run, GameApp& app) : run_(run), app_(app) { PlayScriptFrame(run_.Script, 0); }
    bool Pass() { return app_.RunPass(pass_++); }
    void TookInput() { PlayScriptFrame(run_.Script, ++scriptFrame_); }

private:
    const ScriptedRun& run_;
    GameApp& app_;
    int pass_ = 0;
    int scriptFrame_ = 0;
};

// The trace takes the run's confirmed frames up to the last one asked for.
void NoteFrames(RunSessionGame& game, GameApp& app, int64_t frames, std::FILE* trace) {
    game.Note = [&app](int32_t frame) { return FormatTraceLine(frame, app); };
    game.OnConfirmed = [trace](int32_t, const std::string& note) {
        if (trace) std::fprintf(trace, "%s\n", note.c_str());
    };
    game.FrameLimit = static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
}

int PlayAlone(const OnlineOptions& online, const ScriptedRun& run, int64_t frames, GameApp& app, std::FILE* trace) {
    const DirectRun direct{online.Mode, static_cast<uint32_t>(run.Seed.value_or(0)), online.Players, UnlockedChoices()};
    RunSessionGame game([&]() -> S_MainGameClass& { return Enter(app, direct); });
    NoteFrames(game, app, frames, trace);
    Passes passes(run, app);
    // The input delay of a session: a press acts that many frames after the frame it was made in.
    std::deque<FrameInput> delayed(static_cast<size_t>(online.InputDelay), 0);
    game.SaveState(0);  // the run is entered here, as a session's first save enters it
    MainGame(app).Stepper = [&](S_MainGameClass&) {
        delayed.push_back(DeviceInput());
        const FrameInput input = delayed.front();
        delayed.pop_front();
        const int32_t frame = game.Played();
        game.Advance(input, false);
        game.Confirmed(frame);
        passes.TookInput();
    };
    while (game.FirstUnconfirmed() < frames && app.TopSceneId() == SceneMainGame && passes.Pass()) {}
    return 0;
}

std::string DesyncReportPath(const OnlineOptions& online, int32_t slot) {
    if (!online.DesyncReportPath.empty()) return online.DesyncReportPath;
    return "hoshifuru-desync-slot" + std::to_string(slot) + ".report";
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

int EndedMessage(const OnlineOptions& online, const Session& session) {
    if (session.Ending() == SessionEnding::Quit && session.EndingPlayer() == session.LocalSlot()) return 0;
    std::fprintf(stderr, "hoshifuru-headless: %s\n", session.Message().c_str());
    if (session.Report()) {
        const std::string path = DesyncReportPath(online, session.LocalSlot());
        if (WriteFile(path, EncodeDesyncReport(*session.Report())))
            std::fprintf(stderr, "hoshifuru-headless: the desync report is in %s\n", path.c_str());
        else
            std::fprintf(stderr, "hoshifuru-headless: cannot write %s\n", path.c_str());
    }
    return 1;
}

int PlayInSession(const OnlineOptions& online, const ScriptedRun& run, int64_t frames, GameApp& app,
                  std::FILE* trace) {
    std::string error;
    std::unique_ptr<platform::Transport> transport =
        online.Role == OnlineRole::Host
            ? platform::ListenTransport("127.0.0.1", online.Port, online.Players - 1, error)
            : platform::ConnectTransport(online.HostAddress, online.Port, error);
    if (!transport) return std::fprintf(stderr, "hoshifuru-headless: %s\n", error.c_str()), 1;

    SessionSetup setup;
    setup.LocalSlot = online.Role == OnlineRole::Host ? 0 : online.Slot;
    setup.Start = {online.Mode, static_cast<uint32_t>(run.Seed.value_or(0)), online.Players, online.InputDelay,
                   UnlockedChoices()};
    setup.Version = GameVersion;
    setup.Number = 0x484F5348;
    std::unique_ptr<Session> session;
    RunSessionGame game([&]() -> S_MainGameClass& {
        const SessionStart& start = session->Start();
        return Enter(app, {start.Mode, start.Seed, start.Players, start.Unlocked});
    });
    NoteFrames(game, app, frames, trace);
    session = std::make_unique<Session>(setup, *transport, game, NowMicros);

    // Until the run begins there is no scene to step: the session is called on its own. The pass
    // that begins the run may play its first frame, with the script's first frame's actions (none:
    // no device was read yet), and the script goes on from there as it does after every frame.
    Passes passes(run, app);
    while (session->Phase() == SessionPhase::Joining) {
        if (session->Frame(0) > 0) passes.TookInput();
        std::this_thread::sleep_for(IdleSleep);
    }
    if (session->Phase() == SessionPhase::Ended) return EndedMessage(online, *session);

    bool waited = false;
    MainGame(app).Stepper = [&](S_MainGameClass&) {
        const int32_t slot = session->LocalSlot();
        if (online.QuitAt >= 0 && session->ConfirmedFrames() >= online.QuitAt) session->Request(SessionEventKind::Quit);
        const int played = session->Frame(DevicePlayerBits(slot));
        waited = played == 0;
        if (played > 0) passes.TookInput();
    };
    const auto going = [&] { return session->Phase() == SessionPhase::Running && app.TopSceneId() == SceneMainGame; };
    while (session->ConfirmedFrames() < frames && going() && passes.Pass())
        if (waited) std::this_thread::sleep_for(IdleSleep);
    if (session->Phase() == SessionPhase::Ended) return EndedMessage(online, *session);
    const auto lingerEnd = std::chrono::steady_clock::now() + LingerTime;
    while (std::chrono::steady_clock::now() < lingerEnd && going() && passes.Pass())
        if (waited) std::this_thread::sleep_for(IdleSleep);
    return 0;
}

}  // namespace

int PlayOnline(const OnlineOptions& online, const ScriptedRun& run, int64_t frames, GameApp& app, std::FILE* trace) {
    if (!app.Setup()) return 1;
    try {
        if (online.Role == OnlineRole::Alone) return PlayAlone(online, run, frames < 0 ? INT32_MAX : frames, app, trace);
        return PlayInSession(online, run, frames < 0 ? INT32_MAX : frames, app, trace);
    } catch (const std::exception& refused) {
        std::fprintf(stderr, "hoshifuru-headless: %s\n", refused.what());
        return 1;
    }
}
