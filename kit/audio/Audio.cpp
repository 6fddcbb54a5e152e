// The kit's audio seam: owns the mixer and the sound bank, and the SDL device when there is one.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "kit/audio/Audio.h"
#include "kit/audio/MasterVolume.h"
#include "kit/audio/Mixer.h"
#include "kit/audio/SoundBank.h"


namespace kit::audio {
namespace {

constexpr int Rate = 48000;
// Each pump may decode this many blocks per playing stream: several frames' worth, so a stream
// that fell behind catches up quickly.
constexpr int PumpBlocks = 8;

struct AudioSystem {
    Mixer Output;
    SoundBank Bank{Output, Rate};
    SDL_AudioDeviceID Device = 0;
};

std::unique_ptr<AudioSystem> Current;

// The sound side starts on first use, so loads before or without a device still work (silently).
AudioSystem& System() {
    if (!Current) Current = std::make_unique<AudioSystem>();
    return *Current;
}

void MixCallback(void* userdata, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(int16_t));
    static_cast<AudioSystem*>(userdata)->Output.Mix(samples, frames);
    ApplyMasterVolume(samples, frames * 2);
}

}  // namespace

bool OpenDevice() {
    AudioSystem& system = System();
    if (system.Device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The dummy driver only swallows the sound; without a real device the game runs silent.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = MixCallback;
    wanted.userdata = &system;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to the hardware's format outside our callback.
    system.Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (system.Device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(system.Device, 0);
    return true;
}

void InitWithoutDevice() { System(); }

void Shutdown() {
    if (!Current) return;
    if (Current->Device != 0) {
        SDL_CloseAudioDevice(Current->Device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Current.reset();
}

void MixInto(int16_t* out, int frames) {
    AudioSystem& system = System();
    if (frames <= 0) return;
    if (system.Device != 0) {
        system.Output.Mix(out, static_cast<size_t>(frames));
        return;
    }
    // Without a device this runs on the game thread, so the streams are decoded right here, one
    // block ahead of the mix: the same calls always give the same sound.
    const size_t total = static_cast<size_t>(frames);
    for (size_t done = 0; done < total; done += BlockFrames) {
        system.Output.ApplyCommands();
        system.Bank.Fill(2);
        system.Output.Mix(out + done * 2, std::min(BlockFrames, total - done));
    }
}

int MixRate() { return Rate; }

SoundBank& Sounds() { return System().Bank; }

void Pump() {
    if (Current) Current->Bank.Fill(PumpBlocks);
}

void ApplyGroupGains() {
    if (Current) Current->Bank.ApplyGroupGains();
}

}  // namespace kit::audio
