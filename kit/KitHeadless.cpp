// Controls of the headless driver for the runner, the tools and the tests.
#include "kit/KitHeadless.h"

#include <SDL2/SDL_surface.h>

#include "kit/audio/Audio.h"
#include "kit/base/LoadLog.h"
#include "kit/driver/HeadlessRun.h"
#include "kit/driver/KitState.h"
#include "kit/input/ScanCodes.h"
#include "kit/video/PngCodec.h"

namespace {

// Valid bits are 0..27, and KitHeadlessSetPadBit drops anything outside that range.
constexpr int PadBitCount = 28;  // four directions and 24 buttons

}  // namespace

// Only fills in the shared run state and chooses the driver. The flags take effect when KitInit
// starts the driver.
void KitUseHeadless(const KitHeadlessOptions& options) {
    kit::HeadlessRun& run = kit::TheHeadlessRun();
    run.Draws = !options.noDraw;
    run.MixesEveryFlip = options.mixAudio;
    kit::KeepLoadLog(options.logLoads);
    kit::ChooseHeadlessDriver(options.window);
}

void KitHeadlessSetFlipHook(std::function<bool(int)> hook) { kit::TheHeadlessRun().FlipHook = std::move(hook); }

void KitHeadlessSetKey(int scanCode, bool down) {
    // Keys is indexed directly by scan code, so codes outside 0..255 are ignored.
    if (scanCode < 0 || scanCode > 255) return;
    kit::TheHeadlessRun().Input.Keys[scanCode] = down ? 1 : 0;
}

void KitHeadlessAttachPad(int pad) {
    if (pad < 1 || pad > kit::MaxPads) return;
    // Pads are numbered without gaps, as a system numbers the devices plugged in.
    if (pad > kit::TheHeadlessRun().Input.AttachedPads) kit::TheHeadlessRun().Input.AttachedPads = pad;
}

void KitHeadlessSetPadBit(int pad, int bit, bool down) {
    if (pad < 1 || pad > kit::MaxPads || bit < 0 || bit >= PadBitCount) return;
    // Attaching first means giving a pad input is enough to make it count as plugged in.
    KitHeadlessAttachPad(pad);
    int& bits = kit::TheHeadlessRun().Input.PadBits[pad - 1];
    // Pads are stored 0-based. Setting bit 3 down on pad 2 ORs 8 into PadBits[1].
    bits = down ? (bits | (1 << bit)) : (bits & ~(1 << bit));
}

bool KitHeadlessSaveScreen(const char* pngPath) {
    const SDL_Surface* screen = kit::ScreenForReadBack();
    return screen && kit::WritePng(pngPath, screen);
}

std::vector<uint32_t> KitHeadlessReadScreen() {
    const SDL_Surface* screen = kit::ScreenForReadBack();
    if (!screen) return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(screen->w) * screen->h);
    for (int y = 0; y < screen->h; ++y) {
        // Rows are stepped by pitch rather than by width, because a surface row may hold padding
        // bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch);
        // Drops the word's top byte and appends opaque alpha: 0x00112233 becomes 0x112233FF.
        for (int x = 0; x < screen->w; ++x) pixels.push_back((row[x] << 8) | 0xFFu);
    }
    return pixels;
}

bool KitHeadlessCaptureAudio(const char* wavPath) { return kit::TheHeadlessRun().Sound.Capture.Start(wavPath, kit::audio::MixRate()); }

bool KitHeadlessFinishAudio() { return kit::TheHeadlessRun().Sound.Capture.Finish(); }

int KitScanCodeByName(const char* name) { return kit::ScanCodeByName(name); }

const std::vector<KitLoadRecord>& KitHeadlessLoadLog() {
    // Rebuilt on every call, so a returned reference sees new contents after the next call.
    static std::vector<KitLoadRecord> records;
    records.clear();
    for (const kit::LoadRecord& record : kit::LoadRecords()) records.push_back({record.Path, record.Loaded});
    return records;
}
