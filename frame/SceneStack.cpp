/*
 * Runs each frame of the scene stack: input sampling, the top scene's (or the overlay's) Update
 * and Draw, then the scene request and the Escape rule. Requests are carried out after Draw, so
 * the scene that asked still draws that frame.
 */
#include "frame/SceneStack.h"

#include <chrono>

#include "frame/Bgm.h"
#include "input/InputState.h"
#include "input/SystemButtons.h"

int32_t NextScene = -1;
uint8_t ReplaceScene = 0;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

void SceneStack::PushAndEnter(int32_t id) {
    Stack.push_back(Lookup(id));
    Stack.back()->Enter();
}

void SceneStack::PopWithLeave() {
    Stack.back()->Leave();
    Stack.pop_back();
}

bool SceneStack::RunFrame(const FrameObserver& observer, const Overlay& overlay, const Topmost& topmost) {
    SampleKeyboard();
    SamplePads();
    UpdateActions();
    if (Stack.empty()) return false;

    // The clock is read only when someone watches: the game itself never depends on time.
    const Clock::time_point start = observer ? Clock::now() : Clock::time_point{};
    if (!overlay) Stack.back()->Update();
    const Clock::time_point drawStart = observer ? Clock::now() : Clock::time_point{};
    const bool escapeTaken = overlay ? overlay() : (Stack.back()->Draw(), false);
    if (topmost) topmost();
    if (observer) observer(MillisecondsBetween(start, drawStart), MillisecondsBetween(drawStart, Clock::now()));

    if (NextScene >= 0) CarryOutRequest();
    // An overlay that takes Escape skips the rule, so that Escape neither ends the loop nor
    // unwinds the stack.
    return escapeTaken || ApplyEscapeRule();
}

void SceneStack::CarryOutRequest() {
    if (NextScene == SceneReturn) {
        if (!Stack.empty()) PopWithLeave();
    } else if (Lookup(NextScene) != nullptr) {
        if (ReplaceScene == 1) {
            if (!Stack.empty()) PopWithLeave();
            ReplaceScene = 0;
        }
        PushAndEnter(NextScene);
    }
    NextScene = -1;
}

bool SceneStack::ApplyEscapeRule() {
    if (!EscapePressed()) return true;
    // Escape on the only scene ends the main loop; with more scenes, every scene but the bottom
    // one leaves.
    if (Stack.size() == 1) return false;
    BackToTitle();
    return true;
}

void SceneStack::BackToTitle() {
    while (Stack.size() > 1) PopWithLeave();
    SwitchMusic(0);
}
