// What the window system needs beyond SDL: fixes for one window system, nothing elsewhere.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace platform {

// Whether the display has a GPU to render with; without one the kit draws in software.
bool HasGpuRenderNode();

// Points SDL at the video drivers that can show a window here; false when none is left to try.
bool ChooseDisplayDrivers();

// Sets SDL's error to the one line a player reads when no window can open: what is missing.
void ExplainMissingDisplay();

// Gives the window its title also where tools that find windows by name look (X11's WM_NAME,
// which SDL writes through the character locale and mangles in the "C" locale).
void NameWindow(SDL_Window* window, const char* utf8Title);

// While alive, the window system's input method skips work the game has no use for (X11 parses
// the locale's whole compose table, the larger part of SDL's video start under a UTF-8 locale):
// the game reads keys by scan code and takes no typed text. Changes the environment: make it only
// while no other thread of the process runs.
class QuietInputMethod {
public:
    QuietInputMethod();
    ~QuietInputMethod();
    QuietInputMethod(const QuietInputMethod&) = delete;
    QuietInputMethod& operator=(const QuietInputMethod&) = delete;

private:
    std::optional<std::string> Previous;
};

}  // namespace platform
