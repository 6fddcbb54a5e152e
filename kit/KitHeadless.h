// Controls of the kit's headless driver, for the headless runner, the tools and the tests.
// The game itself never includes this header.
//
// The headless driver has no window and no audio device: drawing goes to an off-screen 640x480
// surface, input comes from the calls below, and time is virtual (KitFlipScreen never waits).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct KitHeadlessOptions {
    bool noDraw = false;    // skip rasterising; every drawing call still returns as usual
    bool mixAudio = true;   // mix 1/60 s of sound per flip (needed for audio capture)
    bool logLoads = true;   // keep the load log; long runs switch it off, as it grows per load
    // A real window and audio device instead of the off-screen surface, input still from the calls
    // below and frames unpaced; the screen cannot be read back and no sound is captured. In the
    // browser: the off-screen surface as without it, and every frame also shown on the page.
    bool window = false;
};

// Selects the headless driver; call before KitInit. Without this call KitInit opens a window.
void KitUseHeadless(const KitHeadlessOptions& options);

// Called inside every KitFlipScreen of the headless driver. finishedFrame is the number of the
// frame whose drawing is complete (-1 at the first flip, before frame 0). Return false to make
// KitFlipScreen fail, which ends the main loop.
void KitHeadlessSetFlipHook(std::function<bool(int finishedFrame)> hook);

// Input for the frames to come: a keyboard key by DirectInput scan code, a joypad button or
// direction bit (bit as in KitGetJoypadState) of pad 1..4. A pad that is given input counts as
// attached from then on, and so do the pads numbered below it (pads are numbered without gaps).
// Input, the flip hook and the audio capture may be set before KitInit; KitEnd clears them.
void KitHeadlessSetKey(int scanCode, bool down);
void KitHeadlessSetPadBit(int pad, int bit, bool down);
void KitHeadlessAttachPad(int pad);

// Writes the current back buffer (what the last frame drew) as a PNG. true on success.
bool KitHeadlessSaveScreen(const char* pngPath);
// Reads the back buffer as 640*480 RGBA8888 pixels, row by row (for tests): each word is
// R << 24 | G << 16 | B << 8 | A, alpha always 255. Empty while the headless kit is not running.
std::vector<uint32_t> KitHeadlessReadScreen();

// Appends the mixed output of every later flip (16-bit stereo) to a WAV file, finished by KitEnd.
bool KitHeadlessCaptureAudio(const char* wavPath);
// Finishes that file at once; false when any of it could not be written.
bool KitHeadlessFinishAudio();
// The sample rate of the mixer, in frames per second.
int KitMixRate();

// Every path the kit was asked to load (pictures, sounds, text files) with whether it loaded,
// in call order; repeated loads of a cached path are listed again.
struct KitLoadRecord {
    std::string Path;
    bool Loaded;
};
const std::vector<KitLoadRecord>& KitHeadlessLoadLog();

// DirectInput scan code for a key name such as "A", "ESCAPE", "RETURN", "F1", "PERIOD";
// -1 for an unknown name.
int KitScanCodeByName(const char* name);
