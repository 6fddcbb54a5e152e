// The WAV decoder on any bytes: a clip comes out whole (stereo frames) within the bound every
// decoded sound is held to, or the file is refused.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/audio/WavDecoder.h"
#include "kit/files/ArchiveStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kit::MemoryStream stream(std::vector<uint8_t>(data, data + size));
    kit::audio::PcmClip clip;
    std::string problem;
    if (!kit::audio::DecodeWav(stream, 48000, clip, problem)) return 0;
    if (!problem.empty() || clip.Samples.size() % 2 != 0 ||
        clip.Samples.size() * sizeof(int16_t) > kit::audio::MaxClipBytes)
        std::abort();
    return 0;
}
