#include "kit/driver/desktop/WindowDriver.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/audio/Audio.h"
#include "kit/audio/MasterVolume.h"
#include "kit/base/KitSettings.h"
#include "kit/driver/KitState.h"
#include "kit/driver/VolumeShortcut.h"
#include "kit/platform/WindowSystem.h"
#include "kit/video/PictureFit.h"
#include "kit/video/WindowIcon.h"

namespace kit {

namespace {

constexpr int OwnIconId = 102;
constexpr uint64_t PresentsBeforeJoypads = 2;
// Opening the sound device can take a good part of a second (a sound server that does not
// answer, then ALSA), so it opens once the title's first picture is on the screen: the first
// flip shows the empty buffer, the second the title. Sounds loaded and started before then are
// kept by the mixer and begin when the device opens.
constexpr int FlipsBeforeAudioDevice = 2;
// Frames left out while start-up settles, frames timed before trusting vsync, and the mean
// interval below which it is not pacing.
constexpr int VsyncSettleFrames = 5;
constexpr int VsyncTrialFrames = 30;
constexpr double VsyncMinimumSeconds = 0.0145;

// A window larger than the display cannot be shown whole and costs memory and time for pixels
// nobody sees: a size from the settings is fitted into the first display's usable area.
SDL_Point FittedToDisplay(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
    return {std::min(width, usable.w), std::min(height, usable.h)};
}

bool DisplayRunsAt60Hz(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

}  // namespace

WindowDriver::~WindowDriver() {
    ReportedWindow().Open = false;
    Pads.Stop();
    if (Target) SDL_DestroyTexture(Target);
    if (Render) SDL_DestroyRenderer(Render);
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowDriver::Open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const bool software = !platform::HasGpuRenderNode();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    {
        const platform::QuietInputMethod quietInputMethod;
        if (!platform::ChooseDisplayDrivers() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            platform::ExplainMissingDisplay();
            return false;
        }
    }
    const WindowSettings& settings = Settings();
    const SDL_Point size = FittedToDisplay(settings.Width, settings.Height);
    WindowedPlace.w = size.x;
    WindowedPlace.h = size.y;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    Window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              flags);
    if (!Window) return false;
    ReportedWindow() = WindowReport{true, false, size.x, size.y, false};
    // Made full screen only once it is a window: created full screen, SDL takes the display's size
    // for the window's without the window ever getting it where no window manager answers, and the
    // picture is drawn for a surface larger than the window shows.
    if (!settings.Windowed) EnterFullScreen();
    platform::NameWindow(Window, settings.Title.c_str());
    if (settings.IconId == OwnIconId) {
        if (SDL_Surface* icon = MakeWindowIcon()) {
            SDL_SetWindowIcon(Window, icon);
            SDL_FreeSurface(icon);
        }
    }
    const bool vsync = !software && DisplayRunsAt60Hz(Window);
    if (!CreateRenderer(vsync, software)) return false;
    Vsync = vsync;
    return true;
}

std::string WindowDriver::OpenFailure() const { return "cannot open a window: " + std::string(SDL_GetError()); }

// Before the device opens nothing drains the streams, and the blocks a play decodes at its start
// already cover the device's first callbacks; decoding more at the first flip would only hold
// back the title's first picture.
void WindowDriver::StepAudio() {
    if (++AudioSteps < FlipsBeforeAudioDevice) return;
    if (AudioSteps == FlipsBeforeAudioDevice && !audio::OpenDevice()) Warn("no audio device; the game runs silent");
    audio::Pump();
}

bool WindowDriver::CreateRenderer(bool vsync, bool software) {
    const Uint32 wanted = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!software) Render = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | wanted);
    if (!Render) Render = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE | wanted);
    if (!Render) return false;
    Target = SDL_CreateTexture(Render, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ScreenWidth, ScreenHeight);
    if (!Target) return false;
    SDL_SetTextureScaleMode(Target, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(Render, Target);
    SDL_SetRenderDrawColor(Render, 0, 0, 0, 255);
    SDL_RenderClear(Render);
    return true;
}

int WindowDriver::Present() {
    SDL_SetRenderTarget(Render, nullptr);
    SDL_SetRenderDrawBlendMode(Render, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Render, 0, 0, 0, 255);
    SDL_RenderClear(Render);
    SDL_RenderCopy(Render, Target, nullptr, &PicturePlace());
    Band.Draw(Render, Place, SDL_GetTicks64());
    // The renderer draws what was queued only when asked to; drawing it before the wait leaves the
    // present itself with nothing but the hand-over to the display, so its time varies less.
    SDL_RenderFlush(Render);
    // The first present only shows the empty buffer from before the first pass; the schedule
    // starts with the title's first picture, which then follows at once instead of a frame later.
    if (!Vsync && Paced && Presents > 0) Pacer.Wait();
    SDL_RenderPresent(Render);
    Log.Presented();
    SDL_SetRenderTarget(Render, Target);
    if (Vsync) CheckVsync();
    // Controllers come up only once the title's first picture is on the screen (the first present
    // shows the empty buffer before the first pass), so a slow controller subsystem never
    // delays it.
    if (++Presents == PresentsBeforeJoypads) Pads.Start();
    return 0;
}

// Asked of the renderer at every frame: its output follows the window's real size, which a window
// manager may change at any time, in pixels rather than the window's points on a high-density
// display.
const SDL_Rect& WindowDriver::PicturePlace() {
    int width = ScreenWidth, height = ScreenHeight;
    if (Settings().Fit && SDL_GetRendererOutputSize(Render, &width, &height) == 0) {
        Place = FitPicture(width, height);
    } else {
        Place = {0, 0, ScreenWidth, ScreenHeight};
    }
    return Place;
}

// A display may claim 60 Hz while presenting does not wait (no compositor, a virtual display);
// then the loop would run unpaced, so the clock takes over for good.
void WindowDriver::CheckVsync() {
    if (VsyncDecided) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    ++VsyncSamples;
    if (VsyncSamples == VsyncSettleFrames) VsyncStart = now;
    if (VsyncSamples < VsyncSettleFrames + VsyncTrialFrames) return;
    VsyncDecided = true;
    const double mean = static_cast<double>(now - VsyncStart) / SDL_GetPerformanceFrequency() / VsyncTrialFrames;
    if (mean < VsyncMinimumSeconds) {
        SDL_RenderSetVSync(Render, 0);
        Vsync = false;
        Pacer.Reset();
    }
}

int WindowDriver::ProcessMessages() {
    Pads.Poll();
    SDL_Event event;
    while (!Closed && SDL_PollEvent(&event)) HandleEvent(event);
    if (!Inactive() || Settings().RunWhileInactive) {
        PassesInactive = 0;
    } else if (!Closed && ++PassesInactive > 1) {
        // The game had one frame to show that it paused; now it waits in the background, still
        // answering a close.
        while (!Closed && Inactive())
            if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
        Pacer.Reset();
        PassesInactive = 0;
    }
    return Closed ? -1 : 0;
}

void WindowDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Closed = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Focused = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Focused = false;
                    ReportedWindow().FocusLost = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Minimised = true;
                    ReportedWindow().FocusLost = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowedSize(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: Minimised = false; break;
                case SDL_WINDOWEVENT_CLOSE: Closed = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            RunShortcut(Keys.KeyDown(event.key.keysym.scancode, event.key.keysym.mod, event.key.repeat != 0));
            break;
        case SDL_KEYUP: Keys.KeyUp(event.key.keysym.scancode); break;
        default: Pads.HandleEvent(event); break;
    }
}

void WindowDriver::RunShortcut(Shortcut shortcut) {
    if (shortcut == Shortcut::FullScreen) return SetFullScreen(!FullScreen());
    if (!RunVolumeShortcut(shortcut)) return;
    Band.ShowVolume(audio::MasterLevel(), audio::MasterMuted(), SDL_GetTicks64());
}

// The size to come back to from full screen, and to keep for the next start.
void WindowDriver::NoteWindowedSize() {
    if (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) return;
    SDL_GetWindowSize(Window, &ReportedWindow().Width, &ReportedWindow().Height);
}

bool WindowDriver::FullScreen() const {
    return (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowDriver::SetFullScreen(bool on) {
    if (on != FullScreen()) {
        if (on) {
            EnterFullScreen();
        } else {
            LeaveFullScreen();
        }
    }
    Band.ShowWindow(on, SDL_GetTicks64());
}

// Full screen is asked of the window manager; the window is also moved over the whole display
// first, so that it covers the screen where no window manager answers (a bare X server).
void WindowDriver::EnterFullScreen() {
    SDL_GetWindowPosition(Window, &WindowedPlace.x, &WindowedPlace.y);
    SDL_GetWindowSize(Window, &WindowedPlace.w, &WindowedPlace.h);
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(Window), 0), &display) == 0) {
        SDL_SetWindowPosition(Window, display.x, display.y);
        SDL_SetWindowSize(Window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    ReportedWindow().FullScreen = true;
    Pacer.Reset();
}

void WindowDriver::LeaveFullScreen() {
    SDL_SetWindowFullscreen(Window, 0);
    SDL_SetWindowSize(Window, WindowedPlace.w, WindowedPlace.h);
    SDL_SetWindowPosition(Window, WindowedPlace.x, WindowedPlace.y);
    ReportedWindow().FullScreen = false;
    Pacer.Reset();
}

void WindowDriver::SetWindowScale(int scale) {
    scale = std::clamp(scale, 1, MaxWindowScale());
    if (FullScreen()) LeaveFullScreen();
    const int display = std::max(SDL_GetWindowDisplayIndex(Window), 0);
    WindowedPlace = {static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                     static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)), ScreenWidth * scale,
                     ScreenHeight * scale};
    SDL_SetWindowSize(Window, WindowedPlace.w, WindowedPlace.h);
    SDL_SetWindowPosition(Window, WindowedPlace.x, WindowedPlace.y);
    ReportedWindow().Width = WindowedPlace.w;
    ReportedWindow().Height = WindowedPlace.h;
    Band.ShowWindow(false, SDL_GetTicks64());
}

// The window's frame counts too: a window whose title bar is off the screen cannot be moved.
int WindowDriver::MaxWindowScale() const {
    SDL_Rect usable;
    if (!Window || SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(Window), 0), &usable) != 0) return 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!FullScreen()) SDL_GetWindowBordersSize(Window, &top, &left, &bottom, &right);
    const int across = (usable.w - left - right) / ScreenWidth;
    const int down = (usable.h - top - bottom) / ScreenHeight;
    return std::max(1, std::min(across, down));
}

void WindowDriver::ReadKeys(char buffer[256]) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    Keys.Read(state, count, buffer);
}

}  // namespace kit
