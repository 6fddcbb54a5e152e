#include "kit/driver/browser/CanvasDriver.h"

#include <cstring>

#include "kit/audio/Audio.h"
#include "kit/base/KitSettings.h"
#include "kit/driver/KitState.h"
#include "kit/driver/VolumeShortcut.h"
#include "kit/platform/Page.h"

namespace kit {

namespace {

// The title's first picture goes out before the pads start, as in the window.
constexpr int PresentsBeforeJoypads = 2;
constexpr int EscapeScanCode = 0x01;  // DirectInput's

}  // namespace

CanvasDriver::~CanvasDriver() {
    ReportedWindow().Open = false;
    Pads.Stop();
}

bool CanvasDriver::Open() {
    if (!Output.Open() || !Screen.Open()) return false;
    ReportedWindow() = WindowReport{true, false, ScreenWidth, ScreenHeight, false};
    return true;
}

int CanvasDriver::Present() {
    Output.Show(Screen.Surface());
    ++Presents;
    // For the page's benchmark: the second present is the title's first picture.
    platform::TellPresented(Presents);
    if (Presents == PresentsBeforeJoypads) Pads.Start();
    return 0;
}

// The page's audio is made at once; the browser holds it until the player's first key or click,
// and SDL resumes it then. Nothing is lost meanwhile: the mixer keeps what was started.
void CanvasDriver::StepAudio() {
    if (!AudioOpened) {
        AudioOpened = true;
        if (!audio::OpenDevice()) Warn("no audio in this browser; the game runs silent");
    }
    audio::Pump();
}

int CanvasDriver::ProcessMessages() {
    Pads.Poll();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return 0;
}

void CanvasDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_HIDDEN)
                ReportedWindow().FocusLost = true;
            break;
        case SDL_KEYDOWN: HandleKeyDown(event.key); break;
        case SDL_KEYUP:
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) EscapeLeftFullScreen = false;
            Keys.KeyUp(event.key.keysym.scancode);
            break;
        default: Pads.HandleEvent(event); break;
    }
}

void CanvasDriver::HandleKeyDown(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == SDL_SCANCODE_ESCAPE && !key.repeat && platform::EscapeLeavesFullScreen())
        EscapeLeftFullScreen = true;
    RunShortcut(Keys.KeyDown(key.keysym.scancode, key.keysym.mod, key.repeat != 0));
}

void CanvasDriver::RunShortcut(Shortcut shortcut) {
    if (shortcut == Shortcut::FullScreen) platform::ToggleFullScreen();
    else RunVolumeShortcut(shortcut);
}

void CanvasDriver::ReadKeys(char buffer[256]) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    Keys.Read(state, count, buffer);
    // The Escape that left full screen is not the game's (it would leave the run or the game).
    if (EscapeLeftFullScreen) buffer[EscapeScanCode] = 0;
}

}  // namespace kit
