#include "OnlineRun.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ProgramInfo.h"
#include "app/DataSetHash.h"
#include "app/DirectRun.h"
#include "app/scripted/FrameTrace.h"
#include "game/S_MainGameClass.h"
#include "input/FrameInput.h"
#include "kit/KitHeadless.h"
#include "session/RunSessionGame.h"
#include "session/DesyncReport.h"
#include "session/Session.h"
#include "session/SessionEvents.h"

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
                  std::FILE* trace, const std::function<bool()>& stopAsked) {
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
    setup.DataHash = DataSetHash(run.Places.DataDir);
    setup.Number = online.Session;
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
    while (session->Phase() == SessionPhase::Joining && !stopAsked()) {
        if (session->Frame(0) > 0) passes.TookInput();
        std::this_thread::sleep_for(IdleSleep);
    }
    if (session->Phase() == SessionPhase::Ended) return EndedMessage(online, *session);
    if (session->Phase() == SessionPhase::Joining) return 1;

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
    if (session->Phase() == SessionPhase::Ended) {
        // The others may not have reached the same ending yet (the one who quit reaches the quit
        // frame after the host): they still need this machine's packets for a moment.
        const auto servedUntil = std::chrono::steady_clock::now() + LingerTime;
        while (std::chrono::steady_clock::now() < servedUntil) {
            session->Frame(0);
            std::this_thread::sleep_for(IdleSleep);
        }
        return EndedMessage(online, *session);
    }
    const auto lingerEnd = std::chrono::steady_clock::now() + LingerTime;
    while (std::chrono::steady_clock::now() < lingerEnd && going() && passes.Pass())
        if (waited) std::this_thread::sleep_for(IdleSleep);
    return 0;
}

std::optional<DesyncReport> ReadReport(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseDesyncReport(bytes);
}

// A checked frame's hashes beside the one the replay made: the reporting machine's own must
// match, or the replay does not stand for what that machine played.
bool CompareCheck(const CheckedFrame& check, uint64_t replayed, int32_t localSlot, int32_t players) {
    bool ownMatches = true;
    std::printf("frame %d replayed %016llx", check.Frame, static_cast<unsigned long long>(replayed));
    for (int32_t player = 0; player < players; ++player) {
        if (!(check.Known & (1u << player))) continue;
        const uint64_t hash = check.Hashes[static_cast<size_t>(player)];
        std::printf(" player%d %016llx%s", player + 1, static_cast<unsigned long long>(hash),
                    hash == replayed ? "" : " (differs)");
        if (player == localSlot && hash != replayed) ownMatches = false;
    }
    std::printf("\n");
    return ownMatches;
}

int ReplayReport(const OnlineOptions& online, GameApp& app, std::FILE* trace) {
    const std::optional<DesyncReport> report = ReadReport(online.DesyncReportPath);
    if (!report) throw std::runtime_error(online.DesyncReportPath + " is not a desync report");
    const SessionStart& start = report->Start;
    RunSessionGame game([&]() -> S_MainGameClass& { return Enter(app, {start.Mode, start.Seed, start.Players, start.Unlocked}); });
    NoteFrames(game, app, INT32_MAX, trace);
    std::printf("report of player %d: out of step at frame %d, player %d differing from the host; %zu frames\n",
                report->LocalSlot + 1, report->Frame, report->Player + 1, report->Inputs.size());
    game.SaveState(0);  // enters the run, as a session's first save does
    SessionEvents events;
    for (const SessionEvent& event : report->Events) events.Add(event);
    bool matches = true;
    auto check = report->Checks.begin();
    for (int32_t frame = 0; frame < static_cast<int32_t>(report->Inputs.size()); ++frame) {
        if (events.RetryAt(frame)) game.Retry();
        game.Advance(report->Inputs[static_cast<size_t>(frame)], false);
        for (; check != report->Checks.end() && check->Frame <= frame; ++check)
            if (check->Frame == frame) matches &= CompareCheck(*check, game.StateHash(), report->LocalSlot, start.Players);
        game.Confirmed(frame);
    }
    if (!matches) std::fprintf(stderr, "hoshifuru-headless: the replay differs from the reporting machine's own hashes\n");
    return matches ? 0 : 1;
}

}  // namespace

int PlayOnline(const OnlineOptions& online, const ScriptedRun& run, int64_t frames, GameApp& app, std::FILE* trace,
               const std::function<bool()>& stopAsked) {
    if (!app.Setup()) return 1;
    try {
        if (online.Role == OnlineRole::ReplayReport) return ReplayReport(online, app, trace);
        if (online.Role == OnlineRole::Alone) return PlayAlone(online, run, frames < 0 ? INT32_MAX : frames, app, trace);
        return PlayInSession(online, run, frames < 0 ? INT32_MAX : frames, app, trace, stopAsked);
    } catch (const std::exception& refused) {
        std::fprintf(stderr, "hoshifuru-headless: %s\n", refused.what());
        return 1;
    }
}
