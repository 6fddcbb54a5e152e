// Finds keyboard input that clears a challenge from the title, for the end-to-end flow that needs a
// cleared challenge. The game is deterministic for a fixed seed, so the search forks the running
// game as its snapshot: at every 16-frame step it probes a forward leap a little ahead and takes
// it when it lives; where it does not, it probes every move and goes depth first through them in
// the order of their probes, backing up when a line dies.
// The input found is printed as a headless-runner script that replays the same run.
//
// Usage: screens-route DATA_DIR SEED CHALLENGE > script      exit 0 when a route was found
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "frame/SceneClass.h"
#include "game/GameMode.h"
#include "game/GameTime.h"
#include "game/Map.h"
#include "game/S_MainGameClass.h"
#include "game/chars/CharClass.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

constexpr int Step = 16;
constexpr int Lookahead = 48;
constexpr auto TimeLimit = std::chrono::seconds(150);

enum Key { Right, Jump, Special, Left, KeyCount };
const char* const KeyNames[KeyCount] = {"J", "A", "S", "G"};
using Keys = std::array<bool, KeyCount>;

// Which keys are down in frame i (0..Step-1) of a move. A ground jump needs the key held for a
// second frame; the air jump a fresh press.
using Move = bool (*)(int key, int i);
const Move Moves[] = {
    [](int k, int i) { return k == Right || (k == Jump && (i < 12 || i == 13)); },  // leap and jump again
    [](int k, int i) { return k == Right || (k == Jump && i < 12); },              // long jump
    [](int k, int i) { return k == Right || (k == Jump && i < 3); },               // hop
    [](int k, int) { return k == Right; },                                         // run
    [](int k, int i) { return k == Right || (k == Special && i == 0); },           // run and strike
    [](int, int) { return false; },                                               // wait
    [](int k, int i) { return k == Jump && (i < 12 || i == 13); },                 // jump on the spot
    [](int k, int) { return k == Left; },                                          // back off
};
constexpr int MoveCount = sizeof Moves / sizeof Moves[0];

Keys KeysOf(int move, int i) {
    Keys keys{};
    for (int k = 0; k < KeyCount; ++k) keys[k] = Moves[move](k, i);
    return keys;
}

GameApp* App = nullptr;
int Challenge = 8;
std::chrono::steady_clock::time_point Started;

std::string MenuScript;
std::vector<Keys> RunKeys;  // keys of every frame from RunStart on, inherited by each fork
int RunStart = -1;
Keys Down{};

// What this copy of the game does: the menus, a step boundary, a probe of one move, or one move
// of the route being followed.
enum class Role { Menu, Node, Probe, Follow };
Role Current = Role::Menu;
int RoleMove = 0;
int RoleStart = 0;
int ProbePipe = -1;

// Title: jump; top menu: left to the challenge item, jump; list: down and right to the challenge,
// jump. One tap every 20 frames.
std::map<int, const char*> MenuTaps() {
    std::map<int, const char*> taps = {{10, "A"}, {20, "G"}, {40, "A"}};
    int frame = 60;
    if (Challenge >= 5) taps[frame] = "H", frame += 20;
    for (int i = 0; i < Challenge % 5; ++i) taps[frame] = "J", frame += 20;
    taps[frame] = "A";
    return taps;
}

const S_MainGameClass& Game() { return static_cast<const S_MainGameClass&>(*App->SceneFor(SceneMainGame)); }
bool Cleared() { return GameMode < 0 || App->TopSceneId() == SceneGameClear; }
bool Alive() { return App->TopSceneId() == SceneMainGame && Game().PlayerSlot(0) >= 0; }

// How far along the course the character is.
double Progress() {
    const CharClass* c = Game().Character(Game().PlayerSlot(0));
    return TotalDistance + (c->PosX - ViewX);
}

void SetKeys(const Keys& keys) {
    for (int k = 0; k < KeyCount; ++k) {
        if (keys[k] == Down[k]) continue;
        Down[k] = keys[k];
        KitHeadlessSetKey(KitScanCodeByName(KeyNames[k]), keys[k]);
    }
}

void PrintRoute() {
    std::string text = MenuScript;
    Keys down{};
    char line[64];
    for (size_t f = 0; f <= RunKeys.size(); ++f) {
        for (int k = 0; k < KeyCount; ++k) {
            const bool now = f < RunKeys.size() && RunKeys[f][k];
            if (now == down[k]) continue;
            down[k] = now;
            std::snprintf(line, sizeof line, "%zu %s %s\n", RunStart + f, now ? "down" : "up", KeyNames[k]);
            text += line;
        }
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void ReportProbe(double score) {
    if (write(ProbePipe, &score, sizeof score) != sizeof score) std::_Exit(3);
    std::_Exit(0);
}

// Forks a copy of the game that takes `role` with `move` from this frame on. Returns true in the
// copy; in this process it returns false once the copy has been started.
bool Spawn(Role role, int move, int frame, pid_t& child) {
    child = fork();
    if (child < 0) std::_Exit(3);
    if (child != 0) return false;
    Current = role;
    RoleMove = move;
    RoleStart = frame;
    return true;
}

// Probe scores: -2 dies within the move, -1 dies in the look ahead, else the progress then.
double Probe(int move, int frame, bool& isChild) {
    int fds[2];
    if (pipe(fds) != 0) std::_Exit(3);
    pid_t child = 0;
    if (Spawn(Role::Probe, move, frame, child)) {
        close(fds[0]);
        ProbePipe = fds[1];
        isChild = true;
        return 0.0;
    }
    close(fds[1]);
    double score = -2.0;
    if (read(fds[0], &score, sizeof score) != sizeof score) score = -2.0;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return score;
}

// At a step boundary. When the leap lives through its look ahead it is simply taken; otherwise
// every move is probed and tried best first, each in a forked copy that searches on. Returns only
// in a copy that is to go on running the game; this process ends with 0 when one of its lines
// reached the goal, else 1.
void Branch(int frame) {
    bool isChild = false;
    const double leap = Probe(0, frame, isChild);
    if (isChild) return;
    if (leap > -1.0) {
        Current = Role::Follow;
        RoleMove = 0;
        RoleStart = frame;
        return;
    }
    std::vector<std::pair<double, int>> order = {{leap, 0}};
    for (int m = 1; m < MoveCount; ++m) {
        const double score = Probe(m, frame, isChild);
        if (isChild) return;
        order.push_back({score, m});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [score, move] : order) {
        if (score <= -2.0) continue;
        if (std::chrono::steady_clock::now() - Started > TimeLimit) std::_Exit(1);
        pid_t child = 0;
        if (Spawn(Role::Follow, move, frame, child)) return;
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) std::_Exit(0);
    }
    std::_Exit(1);
}

void MenuFrame(int frame) {
    static const std::map<int, const char*> taps = MenuTaps();
    for (const auto& [at, key] : taps) {
        if (at == frame) KitHeadlessSetKey(KitScanCodeByName(key), true);
        if (at + 1 == frame) KitHeadlessSetKey(KitScanCodeByName(key), false);
    }
    if (frame > 3000) std::_Exit(2);
}

bool Hook(int frame) {
    if (Current == Role::Menu) {
        if (App->TopSceneId() != SceneMainGame) {
            MenuFrame(frame);
            return true;
        }
        // The run has begun; the last menu tap is let go in this frame, the search starts next.
        MenuFrame(frame);
        RunStart = frame + 1;
        Current = Role::Node;
        return true;
    }
    if (Cleared()) {
        if (Current == Role::Probe) ReportProbe(1e12);
        PrintRoute();
        std::_Exit(0);
    }
    if (Current == Role::Follow && frame - RoleStart == Step) Current = Role::Node;
    if (Current == Role::Node) {
        if (!Alive()) std::_Exit(1);
        Branch(frame);
    }
    const int step = frame - RoleStart;
    if (Current == Role::Probe) {
        if (!Alive()) ReportProbe(step <= Step ? -2.0 : -1.0);
        if (step == Step + Lookahead) ReportProbe(Progress());
        // The look ahead keeps leaping forward, the move most lines live on.
        SetKeys(step < Step ? KeysOf(RoleMove, step) : KeysOf(0, (step - Step) % Step));
        return true;
    }
    if (!Alive()) std::_Exit(1);
    const Keys keys = KeysOf(RoleMove, step);
    RunKeys.resize(frame - RunStart + 1);
    RunKeys[frame - RunStart] = keys;
    SetKeys(keys);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: screens-route DATA_DIR SEED CHALLENGE\n");
        return 2;
    }
    FixGameTime(static_cast<std::time_t>(std::atol(argv[2])));
    Challenge = std::atoi(argv[3]);
    for (const auto& [at, key] : MenuTaps()) MenuScript += std::to_string(at) + " tap " + key + "\n";
    Started = std::chrono::steady_clock::now();

    KitHeadlessOptions options;
    options.noDraw = true;
    options.mixAudio = false;
    KitUseHeadless(options);
    GameApp app;
    App = &app;
    KitHeadlessSetFlipHook([](int finished) { return Hook(finished + 1); });
    app.Setup();
    app.MainLoop();
    return 1;
}
