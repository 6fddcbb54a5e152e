#include "kit/platform/Page.h"

#include <emscripten.h>

namespace platform {

// The page's script may be missing these (a bare page): then nothing happens.
void ToggleFullScreen() {
    EM_ASM({ if (Module.toggleFullScreen) Module.toggleFullScreen(); });
}

bool EscapeLeavesFullScreen() {
    return EM_ASM_INT({ return Module.escapeLeavesFullScreen ? (Module.escapeLeavesFullScreen() ? 1 : 0) : 0; }) != 0;
}

void TellPresented(int presents) {
    EM_ASM({ if (Module.onPresented) Module.onPresented($0); }, presents);
}

// 0 frames a second: once a display refresh. The call returns; the caller's stack is not given up.
void StartRefreshCalls(void (*call)(void*), void* argument) { emscripten_set_main_loop_arg(call, argument, 0, 0); }

void StopRefreshCalls() { emscripten_cancel_main_loop(); }

double PageMilliseconds() { return emscripten_get_now(); }

}  // namespace platform
