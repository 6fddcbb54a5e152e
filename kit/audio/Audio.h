// The kit's sound side: decoders, the mixer and the output. The Kit*Sound operations of
// kit/Kit.h are implemented in this folder.
#pragma once

#include <cstdint>

namespace kit::audio {

// Window driver: opens SDL's audio device. false when there is none; the game then runs silent.
bool OpenDevice();
// Headless driver: no device; the driver pulls the mix itself with MixInto.
void InitWithoutDevice();
// Stops output and releases every sound.
void Shutdown();
// Mixes `frames` stereo frames (interleaved 16-bit) of everything that sounds.
void MixInto(int16_t* out, int frames);
// Frames per second of the mix.
int MixRate();
// Called once per frame on the game thread, from KitFlipScreen.
void Pump();

}  // namespace kit::audio
