#include "kit/audio/PcmClip.h"

#include "kit/audio/Resampler.h"

namespace kit::audio {

PcmClip MakeClip(const std::vector<int16_t>& interleaved, int channels, int rate, int mixRate) {
    const size_t frames = channels > 0 ? interleaved.size() / static_cast<size_t>(channels) : 0;
    std::vector<int16_t> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* frame = &interleaved[i * static_cast<size_t>(channels)];
        stereo[i * 2] = frame[0];
        stereo[i * 2 + 1] = channels > 1 ? frame[1] : frame[0];
    }
    PcmClip clip;
    if (rate == mixRate || frames == 0) {
        clip.Samples = std::move(stereo);
        return clip;
    }
    // One spare frame covers the rounding of the length estimate.
    const size_t capacity = static_cast<size_t>(
        (static_cast<uint64_t>(frames) * static_cast<uint64_t>(mixRate)) / static_cast<uint64_t>(rate) + 2);
    clip.Samples.resize(capacity * 2);
    Resampler resampler(rate, mixRate);
    size_t consumed = 0;
    const size_t made =
        resampler.Process(stereo.data(), frames, &consumed, clip.Samples.data(), capacity, true);
    clip.Samples.resize(made * 2);
    return clip;
}

}  // namespace kit::audio
