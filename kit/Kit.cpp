// The kit table over the active driver: settings, life cycle, frame, input, pictures, shapes
// and text. Sound and data files are implemented in kit/audio and kit/files.
#include "kit/Kit.h"
#include "kit/KitDesktop.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio/Audio.h"
#include "kit/driver/Driver.h"
#include "kit/driver/HeadlessRun.h"
#include "kit/base/KitSettings.h"
#include "kit/driver/KitState.h"
#include "kit/base/LoadLog.h"
#include "kit/files/LanguageOverlay.h"
#include "kit/video/ImageTable.h"
#include "kit/video/Painter.h"
#include "kit/video/TextFont.h"

namespace {

// Everything between KitInit and KitEnd.
struct Session {
    // KitEnd resets the driver explicitly, after the painter has detached, so the renderer
    // outlives everything that drew with it.
    std::unique_ptr<kit::Driver> Driver;
    kit::Painter Painter;
    kit::TextFont Text;
};

// No data path starts with '?', so the grab never shadows a picture of the game.
constexpr const char* ScreenGrabName = "?screen";

// Set from KitInit until KitEnd, even when the driver failed to open. In that case the painter
// stays unattached, and the calls that check Attached() refuse to work.
std::unique_ptr<Session> Active;
// Lives outside the session, so KitInit does not create it. KitEnd clears it before the driver
// goes.
kit::ImageTable Images;

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Unpacks KitGetColor's 0xRRGGBB layout; each cast keeps the low byte after its shift. For
// example, 0x12A0FF gives r 0x12, g 0xA0 and b 0xFF.
kit::Rgb ColourOf(int colour) {
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
}

// nullptr outside a session. The box, circle, line and picture calls then skip drawing and still
// return 0.
kit::Painter* Canvas() { return Active ? &Active->Painter : nullptr; }

// Adds a one-pixel-high rectangle covering from..to inclusive on row y. An empty range (from > to)
// adds nothing.
void AddRowSpans(std::vector<SDL_Rect>& spans, int y, int from, int to) {
    if (from <= to) spans.push_back({from, y, to - from + 1, 1});
}

// Half-width of the disc of the given radius at vertical distance dy from its centre.
int HalfWidth(long long radius, long long dy) {
    // Computes an exact integer square root. The double sqrt can be off by one for large values,
    // so the two loops adjust w until w*w <= square < (w+1)*(w+1). For example, radius 5 and dy 3
    // give square 16 and w 4. A negative square means the row lies outside the disc, and -1 is
    // returned.
    const long long square = radius * radius - dy * dy;
    if (square < 0) return -1;
    long long w = static_cast<long long>(std::sqrt(static_cast<double>(square)));
    while (w * w > square) --w;
    while ((w + 1) * (w + 1) <= square) ++w;
    return static_cast<int>(w);
}

}  // namespace

namespace kit {

Driver* ActiveDriver() { return Active ? Active->Driver.get() : nullptr; }

// Flushes pending painter work first, so the surface holds everything drawn so far. Returns
// nullptr without a session, or when the driver has no memory surface.
SDL_Surface* ScreenForReadBack() {
    SDL_Surface* screen = Active ? Active->Driver->MemorySurface() : nullptr;
    if (screen) Active->Painter.Flush();
    return screen;
}

}  // namespace kit

// ---- Settings --------------------------------------------------------------------------------

int KitSetLogOutput(int flag) {
    kit::Settings().LogOutput = flag != 0;
    return 0;
}

int KitSetWindowed(int flag) {
    kit::Settings().Windowed = flag != 0;
    return 0;
}

int KitSetWindowTitle(const char* text) {
    kit::Settings().Title = text ? text : "";
    return 0;
}

int KitSetWindowIconId(int id) {
    kit::Settings().IconId = id;
    return 0;
}

int KitSetWindowSizeChange(int resizable, int fit) {
    kit::Settings().Resizable = resizable != 0;
    kit::Settings().Fit = fit != 0;
    return 0;
}

// ---- Life cycle ------------------------------------------------------------------------------

int KitInit() {
    // A second call while a session exists does nothing and returns 0.
    if (Active) return 0;
    kit::ClearLoadLog();
    Active = std::make_unique<Session>();
    // The title's first picture has a line of text, and fontconfig's start is the longest single
    // step before it: it runs on a worker from the first moment, beside the window and the sounds.
    Active->Text.StartLoading();
    // Sound starts before the window opens. If Open fails, the session stays in place with its
    // painter unattached, and -1 is returned.
    kit::Driver& driver = *(Active->Driver = kit::ConstructChosenDriver());
    driver.StartAudio();
    if (!driver.Open()) {
        kit::Warn(driver.OpenFailure());
        return -1;
    }
    // After Attach, Attached() is true, and the frame, input and text calls start working.
    Active->Painter.Attach(driver.Renderer(), driver.MemorySurface(), driver.Rasterises());
    return 0;
}

int KitEnd() {
    if (Active) {
        Active->Text.Close();
        Images.Clear();  // textures go before the renderer that made them
        Active->Painter.Detach();
        // The driver goes only after the painter has detached.
        Active->Driver.reset();
        Active.reset();
    }
    // Audio, the headless run and SDL are shut down even when there was no session, so KitEnd
    // still ends them after a failed KitInit.
    kit::audio::Shutdown();
    kit::ClearHeadlessRun();
    SDL_Quit();
    return 0;
}

// ---- Frame -----------------------------------------------------------------------------------

int KitSetDrawScreen(int screen) { return screen == -2 ? 0 : -1; }

int KitFlipScreen() {
    if (!Active || !Active->Painter.Attached()) return -1;
    // Flushing before Present puts any queued drawing into the presented frame.
    Active->Painter.Flush();
    const int result = Active->Driver->Present();
    // Audio is stepped once per presented frame, after the frame is shown. Present's own result is
    // what the call returns.
    Active->Driver->StepAudio();
    return result;
}

int KitProcessMessages() {
    if (!Active || !Active->Painter.Attached()) return -1;
    return Active->Driver->ProcessMessages();
}

int KitClearScreen(const void*) {
    if (!Active || !Active->Painter.Attached()) return -1;
    Active->Painter.Clear();
    return 0;
}

// ---- Input -----------------------------------------------------------------------------------

int KitGetKeyStateAll(char buffer[256]) {
    // The buffer is cleared before the session check, so a caller sees every key up even when -1
    // is returned.
    if (!buffer) return -1;
    std::memset(buffer, 0, 256);
    if (!Active || !Active->Painter.Attached()) return -1;
    Active->Driver->ReadKeys(buffer);
    return 0;
}

int KitGetJoypadState(int pad) {
    // Without an attached session, every pad reads 0, the same as a pad that is not attached.
    if (!Active || !Active->Painter.Attached()) return 0;
    return Active->Driver->JoypadState(pad);
}

int KitGetJoypadCount() {
    if (!Active || !Active->Painter.Attached()) return 0;
    return Active->Driver->JoypadCount();
}

// ---- Pictures --------------------------------------------------------------------------------

int KitSetLanguageOverlay(const char* folder) {
    const bool set = kit::SetLanguageOverlay(folder);
    // The loaded pictures follow the overlay state after the call, whether or not setting the
    // overlay succeeded.
    Images.FollowOverlay();
    return set ? 0 : -1;
}

int KitLoadImage(const char* path, int) {
    if (!path) return -1;
    const int handle = Images.Load(path);
    // Every load, whether it succeeds or fails, is recorded in the load log, which KitInit clears.
    kit::RecordLoad(path, handle != -1);
    return handle;
}

void KitPrefetchImages(const std::vector<std::string>& paths) { Images.Prefetch(paths); }

int KitLoadDividedImage(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles,
                        int) {
    if (!path) return -1;
    const bool ok = Images.LoadDivided(path, total, columns, rows, cellW, cellH, handles);
    kit::RecordLoad(path, ok);
    return ok ? 0 : -1;
}

int KitDrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int mirrored) {
    kit::ImageCell* image = Images.Find(handle);
    // An unknown handle, -1 included, gives -1 even without a session. A known handle returns 0
    // whether or not there is a canvas to draw on.
    if (!image) return -1;
    if (kit::Painter* canvas = Canvas())
        canvas->DrawPicture(*image->Source, image->Cell, x, y, scale, angle, transparent != 0, mirrored != 0);
    return 0;
}

int KitGrabScreen() {
    if (!Active || !Active->Painter.Attached()) return -1;
    // Flushing makes the grab include the drawing queued since the last flush.
    Active->Painter.Flush();
    SDL_Surface* shot = nullptr;
    // With a memory surface, the grab is a converted copy of it. Otherwise the renderer is read
    // back into a new 640x480 ARGB surface, which is freed again if the read fails.
    if (SDL_Surface* memory = Active->Driver->MemorySurface()) {
        shot = SDL_ConvertSurfaceFormat(memory, SDL_PIXELFORMAT_ARGB8888, 0);
    } else {
        shot = SDL_CreateRGBSurfaceWithFormat(0, kit::ScreenWidth, kit::ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(Active->Driver->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
    }
    // Replace stores the picture under one fixed name, so every grab reuses the same handle.
    return shot ? Images.Replace(ScreenGrabName, std::make_shared<kit::Picture>(shot)) : -1;
}

// ---- Shapes and text -------------------------------------------------------------------------

int KitGetColor(int r, int g, int b) { return (Clamp255(r) << 16) | (Clamp255(g) << 8) | Clamp255(b); }

int KitDrawBox(int x1, int y1, int x2, int y2, int colour, int fill) {
    kit::Painter* canvas = Canvas();
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The corners are put in order first, so (10,5)-(2,1) covers x 2..9 and y 1..4. A zero width
    // or height draws nothing.
    if (!canvas || left == right || top == bottom) return 0;
    const int w = right - left, h = bottom - top;
    if (fill) {
        const SDL_Rect box{left, top, w, h};
        canvas->FillRects(&box, 1, ColourOf(colour));
        return 0;
    }
    // Four pieces that do not overlap, so a translucent frame is mixed in once at the corners.
    SDL_Rect frame[4];
    int count = 0;
    frame[count++] = {left, top, w, 1};
    // The bottom row is added only when it differs from the top row, and the sides only when rows
    // lie between them. For example, w 5 and h 2 give top and bottom rows with no sides; w 1 and h
    // 4 give top, bottom and a left side only.
    if (h > 1) frame[count++] = {left, bottom - 1, w, 1};
    if (h > 2) {
        frame[count++] = {left, top + 1, 1, h - 2};
        if (w > 1) frame[count++] = {right - 1, top + 1, 1, h - 2};
    }
    canvas->FillRects(frame, count, ColourOf(colour));
    return 0;
}

int KitDrawCircle(int x, int y, int radius, int colour, int fill, int thickness) {
    kit::Painter* canvas = Canvas();
    if (radius < 0) return -1;
    if (!canvas) return 0;
    // A ring keeps the pixels outside a hole of radius radius - thickness, where a thickness of 0
    // or less counts as 1. For example, radius 10 and thickness 3 leave a hole of radius 7. Fill
    // uses -1, meaning no hole.
    const int inner = fill ? -1 : radius - std::max(thickness, 1);
    std::vector<SDL_Rect> spans;
    // Only rows on the screen are worth cutting; a huge radius costs no more than a screenful.
    const long long firstRow = std::max<long long>(-static_cast<long long>(radius), -static_cast<long long>(y));
    const long long lastRow = std::min<long long>(radius, static_cast<long long>(kit::ScreenHeight) - 1 - y);
    for (long long dy = firstRow; dy <= lastRow; ++dy) {
        const int row = static_cast<int>(y + dy);
        const int outer = HalfWidth(radius, dy);
        // A row farther from the centre than the hole's radius gets -1 and is drawn whole, which
        // closes the ring at its top and bottom.
        const int hole = inner < 0 ? -1 : HalfWidth(inner, dy);
        const long long from = static_cast<long long>(x) - outer, to = static_cast<long long>(x) + outer;
        // Columns are clipped to -1..ScreenWidth in long long, so x ± outer cannot overflow int
        // either.
        const int clippedFrom = static_cast<int>(std::max<long long>(from, -1));
        const int clippedTo = static_cast<int>(std::min<long long>(to, kit::ScreenWidth));
        if (hole < 0) {
            AddRowSpans(spans, row, clippedFrom, clippedTo);
        } else {
            // Two spans per row leave out x-hole..x+hole. For example, radius 10, thickness 3 and
            // dy 0 give the spans x-10..x-8 and x+8..x+10.
            AddRowSpans(spans, row, clippedFrom, static_cast<int>(std::min<long long>(x - hole - 1LL, clippedTo)));
            AddRowSpans(spans, row, static_cast<int>(std::max<long long>(x + hole + 1LL, clippedFrom)), clippedTo);
        }
    }
    // All the rows go to the painter in a single call.
    canvas->FillRects(spans.data(), static_cast<int>(spans.size()), ColourOf(colour));
    return 0;
}

int KitDrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    if (kit::Painter* canvas = Canvas()) canvas->Line(x1, y1, x2, y2, ColourOf(colour), thickness);
    return 0;
}

int KitDrawFormatString(int x, int y, int colour, const char* format, ...) {
    if (!format) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first pass only measures the formatted length. It uses up args, so the second pass
    // formats from the va_copy.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return -1;
    }
    // One extra character holds vsnprintf's terminator, which resize cuts off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<size_t>(length));
    // The text is formatted before the session check. Without an attached session, nothing is
    // drawn and -1 is returned.
    if (!Active || !Active->Painter.Attached()) return -1;
    return Active->Text.Draw(Active->Painter, x, y, ColourOf(colour), text) ? 0 : -1;
}

int KitSetBlendMode(int mode, int param) {
    kit::Painter* canvas = Canvas();
    // Any mode other than 0 or 1 is refused and leaves the state as it was. In mode 0 the opacity
    // is still stored.
    if (!canvas || (mode != 0 && mode != 1)) return -1;
    canvas->State.Blend = mode == 1;
    canvas->State.Opacity = static_cast<uint8_t>(Clamp255(param));
    return 0;
}

int KitSetDrawBright(int r, int g, int b) {
    kit::Painter* canvas = Canvas();
    if (!canvas) return -1;
    // Each channel is clamped to 0..255 before it is narrowed, so 300 gives 255 and -4 gives 0.
    canvas->State.Bright = {static_cast<uint8_t>(Clamp255(r)), static_cast<uint8_t>(Clamp255(g)),
                            static_cast<uint8_t>(Clamp255(b))};
    return 0;
}
