/*
 * Turns a decoded sample buffer into a PcmClip. ToStereo reduces or widens it to two channels, and
 * MakeClip then resamples it to the mix rate in one Resampler pass when the rates differ. ClipFits
 * is the size check callers run before decoding, using the same capacity formula that MakeClip
 * allocates with.
 */
#include "kit/audio/PcmClip.h"

#include "kit/audio/Resampler.h"

namespace kit::audio {
namespace {

// Two 16-bit samples per stereo frame.
constexpr uint64_t StereoFrameBytes = 4;

// One spare frame covers the rounding of the length estimate.
uint64_t ClipCapacity(uint64_t frames, int rate, int mixRate) {
    // Integer division floors: 44100 frames at 44100 Hz to 48000 Hz give 48000, and the result is
    // 48002.
    return frames * static_cast<uint64_t>(mixRate) / static_cast<uint64_t>(rate) + 2;
}

std::vector<int16_t> ToStereo(std::vector<int16_t> interleaved, int channels) {
    if (channels == 2) {
        // An odd trailing sample is dropped so the buffer holds whole frames; the vector is moved
        // out, not copied.
        interleaved.resize(interleaved.size() / 2 * 2);
        return interleaved;
    }
    // A channel count of zero or less gives no frames and an empty result; a partial trailing
    // frame is dropped by the division.
    const size_t frames = channels > 0 ? interleaved.size() / static_cast<size_t>(channels) : 0;
    std::vector<int16_t> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* frame = &interleaved[i * static_cast<size_t>(channels)];
        stereo[i * 2] = frame[0];
        stereo[i * 2 + 1] = channels > 1 ? frame[1] : frame[0];
    }
    return stereo;
}

}  // namespace

bool ClipFits(uint64_t frames, int rate, int mixRate) {
    if (rate <= 0 || mixRate <= 0) return false;
    // 64 MiB over 4 bytes a frame: 16,777,216 frames.
    const uint64_t limit = MaxClipBytes / StereoFrameBytes;
    // Checked before multiplying, so an absurd frame count cannot wrap around into a small one.
    return frames <= limit && ClipCapacity(frames, rate, mixRate) <= limit;
}

PcmClip MakeClip(std::vector<int16_t> interleaved, int channels, int rate, int mixRate) {
    std::vector<int16_t> stereo = ToStereo(std::move(interleaved), channels);
    const size_t frames = stereo.size() / 2;
    PcmClip clip;
    // An equal rate or an empty source keeps the stereo buffer as it is.
    if (rate == mixRate || frames == 0) {
        clip.Samples = std::move(stereo);
        return clip;
    }
    const auto capacity = static_cast<size_t>(ClipCapacity(frames, rate, mixRate));
    clip.Samples.resize(capacity * 2);
    Resampler resampler(rate, mixRate);
    size_t consumed = 0;
    const size_t made =
        resampler.Process(stereo.data(), frames, &consumed, clip.Samples.data(), capacity, true);
    // Trims the buffer to the frames actually made, which can be fewer than the capacity.
    clip.Samples.resize(made * 2);
    return clip;
}

}  // namespace kit::audio
