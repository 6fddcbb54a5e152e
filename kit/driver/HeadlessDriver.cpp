#include "kit/driver/HeadlessDriver.h"

#include <cstring>

#include "kit/driver/HeadlessInput.h"

namespace kit {

HeadlessInput& Scripted() {
    static HeadlessInput input;
    return input;
}

void ResetScripted() {
    HeadlessInput& input = Scripted();
    input.Capture.Finish();
    std::memset(input.Keys, 0, sizeof input.Keys);
    std::memset(input.PadBits, 0, sizeof input.PadBits);
    input.AttachedPads = 0;
    input.FlipHook = nullptr;
    input.MixedFrames = 0;
}

HeadlessDriver::~HeadlessDriver() {
    if (Soft) SDL_DestroyRenderer(Soft);
    if (Screen) SDL_FreeSurface(Screen);
}

bool HeadlessDriver::Open() {
    Screen = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Screen) return false;
    SDL_FillRect(Screen, nullptr, 0xFF000000u);
    Soft = SDL_CreateSoftwareRenderer(Screen);
    return Soft != nullptr;
}

int HeadlessDriver::Present() {
    Log.Presented();
    const int finished = FinishedFrame++;
    const auto& hook = Scripted().FlipHook;
    if (hook && !hook(finished)) return -1;
    return 0;
}

void HeadlessDriver::ReadKeys(char buffer[256]) { std::memcpy(buffer, Scripted().Keys, 256); }

int HeadlessDriver::JoypadState(int pad) {
    if (pad < 1 || pad > Scripted().AttachedPads) return 0;
    return Scripted().PadBits[pad - 1];
}

int HeadlessDriver::JoypadCount() { return Scripted().AttachedPads; }

}  // namespace kit
