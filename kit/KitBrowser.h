// What the browser edition needs of the kit beyond the desktop's: a browser never lets a page
// loop, so the game hands its passes to the kit, which has the browser call them.
#pragma once

#include <functional>

// Has the browser run `pass` until it returns false, then runs `finished`; returns at once, so
// whatever the two use must outlive the caller. Paced, the passes keep to 60 a second whatever
// the display's refresh rate (60, 120, 144 Hz ...): each display refresh runs the passes the time
// since the last one is owed, and a long stall (a hidden tab) starts the schedule afresh rather
// than catching up. Unpaced, passes run back to back, and the page gets its turn every few
// milliseconds so it stays alive and shows its output.
void KitRunMainLoop(std::function<bool()> pass, std::function<void()> finished, bool paced);
