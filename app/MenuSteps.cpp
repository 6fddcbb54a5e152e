/*
 * Turns held direction actions into single menu steps, waiting 15 frames between repeats. Stepping
 * is armed again once all four directions are released.
 */
#include "app/MenuSteps.h"

#include "input/InputState.h"

namespace {

constexpr int RepeatFrames = 15;

bool Held(int32_t action) { return AnyPlayerAction(action) >= 1; }

}  // namespace

int MenuSteps::Along(int32_t plus, int32_t minus) {
    if (!Armed || Wait > 0) return 0;
    // Plus wins when both are held.
    const int step = Held(plus) ? 1 : Held(minus) ? -1 : 0;
    if (step != 0) Wait = RepeatFrames;
    return step;
}

void MenuSteps::EndFrame() {
    if (Wait > 0) --Wait;
    if (!Held(ActUp) && !Held(ActDown) && !Held(ActRight) && !Held(ActLeft)) Armed = true;
}
