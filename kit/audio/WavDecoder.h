// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, in the plain or the
// extensible header, decoded whole to a clip.
#pragma once

#include <string>

#include "kit/audio/PcmClip.h"
#include "kit/files/DataStream.h"

namespace kit::audio {

// false for anything but a WAVE file of a kind above, or one whose clip would exceed MaxClipBytes;
// `problem` then says why a file that is a WAVE file was refused (empty when it is not one). A data
// chunk cut short by the end of the file keeps the frames that are there. Reads the file in blocks,
// never by a size the file claims.
bool DecodeWav(DataStream& stream, int mixRate, PcmClip& out, std::string& problem);

}  // namespace kit::audio
