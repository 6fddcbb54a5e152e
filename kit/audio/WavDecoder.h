// RIFF WAVE files with 8-bit or 16-bit PCM, decoded whole.
#pragma once

#include "kit/audio/PcmClip.h"
#include "kit/files/DataStream.h"

namespace kit::audio {

// false for anything but a PCM WAVE file; a data chunk cut short by the end of the file keeps
// the frames that are there.
bool DecodeWav(DataStream& stream, int mixRate, PcmClip& out);

}  // namespace kit::audio
