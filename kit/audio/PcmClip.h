// A sound decoded whole at load: interleaved 16-bit stereo at the mix rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::audio {

struct PcmClip {
    std::vector<int16_t> Samples;
    size_t Frames() const { return Samples.size() / 2; }
};

// Source PCM of any rate and channel count (first two channels kept, mono doubled) as a clip at
// `mixRate`.
PcmClip MakeClip(const std::vector<int16_t>& interleaved, int channels, int rate, int mixRate);

}  // namespace kit::audio
