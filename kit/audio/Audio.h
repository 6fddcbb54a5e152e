// The kit's sound side: decoders, the mixer and the output. The Kit*Sound operations of
// kit/Kit.h (kit/KitSound.cpp) work on its sound bank.
#pragma once

#include <cstdint>

namespace kit::audio {

class SoundBank;

// Window driver: opens SDL's audio device. false when there is none; the game then runs silent.
bool OpenDevice();
// Headless driver: no device; the driver pulls the mix itself with MixInto.
void InitWithoutDevice();
// Stops output and releases every sound.
void Shutdown();
// Mixes `frames` stereo frames (interleaved 16-bit) of everything that sounds. With a device,
// SDL's audio thread calls it; without one the driver calls it on the game thread, and it then
// also decodes the streamed music itself, so the same calls always give the same sound.
void MixInto(int16_t* out, int frames);
// Frames per second of the mix.
int MixRate();
// The loaded sounds; the sound side starts on first use, so loads before or without a device
// still work (silently).
SoundBank& Sounds();
// Called once per frame on the game thread, from KitFlipScreen: decodes the streamed music
// ahead of the mix (about 0.7 s of room per playing voice).
void Pump();
// Every loaded sound takes the music's and the effects' current shares.
void ApplyGroupGains();

}  // namespace kit::audio
