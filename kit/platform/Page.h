// What the page around the browser edition does for it: a browser grants full screen only near a
// key press or click and leaves it on Escape by itself, so the page's script owns it; and the
// browser, not the program, runs the main loop, calling it once a display refresh.
#pragma once

namespace platform {

// Asks the page to enter or leave full screen.
void ToggleFullScreen();
// Whether an Escape now is the page's: it leaves full screen, or has just left it (a browser may
// leave full screen on the key and still pass the key on).
bool EscapeLeavesFullScreen();
// Tells the page a picture was presented (the page counts them for its check and benchmark).
void TellPresented(int presents);

// Has the browser call `call(argument)` once a display refresh until StopRefreshCalls.
void StartRefreshCalls(void (*call)(void*), void* argument);
void StopRefreshCalls();
// Milliseconds on the page's clock.
double PageMilliseconds();

}  // namespace platform
