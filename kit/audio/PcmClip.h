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

// The most a decoded clip may hold, and the most its stereo source may take on the way: nearly six
// minutes at 48 kHz, far beyond any sound effect. A longer sound is refused before anything of
// its size is allocated, so no file can make loading take more than twice this.
inline constexpr uint64_t MaxClipBytes = uint64_t{64} << 20;

// Whether `frames` source frames at `rate` stay within MaxClipBytes, as stereo source and as the
// clip at `mixRate`.
bool ClipFits(uint64_t frames, int rate, int mixRate);

// Source PCM of any rate and channel count (first two channels kept, mono doubled) as a clip at
// `mixRate`. Stereo source is taken over without a copy.
PcmClip MakeClip(std::vector<int16_t> interleaved, int channels, int rate, int mixRate);

}  // namespace kit::audio
