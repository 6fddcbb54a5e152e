// MP3 through libmpg123, decoded whole: the game's MP3s are short sound effects.
#pragma once

#include <string>

#include "kit/audio/PcmClip.h"
#include "kit/files/DataStream.h"

namespace kit::audio {

// false when no audio frame can be decoded, or when the clip would exceed MaxClipBytes (`problem`
// then says so); a stream that breaks off keeps what came before.
bool DecodeMp3(DataStream& stream, int mixRate, PcmClip& out, std::string& problem);

}  // namespace kit::audio
