// Streaming rate converter for interleaved 16-bit stereo: cubic (Catmull-Rom) interpolation
// between neighbouring frames, which keeps the top of the spectrum much cleaner than a straight
// line at the cost of a few multiplications.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit::audio {

class Resampler {
public:
    Resampler(int sourceRate, int targetRate);

    // Converts as much of `in` as fits into `out`. *consumed receives the input frames used. With
    // `endOfInput` the last input frame is held to finish the output; otherwise conversion stops
    // where the next input frame is needed. Returns the output frames written.
    size_t Process(const int16_t* in, size_t inFrames, size_t* consumed, int16_t* out,
                   size_t outFrames, bool endOfInput);
    // Forgets all history, as for a fresh start of the source.
    void Reset();
    // Goes on with source frames of another rate, as at the link of a chained stream.
    void SetSourceRate(int sourceRate);

private:
    static constexpr uint64_t One = uint64_t{1} << 32;
    // Frames repeated after the end so the last real frame has neighbours on both sides.
    static constexpr int EndPadding = 2;

    void Push(const int16_t* frame);

    int TargetRate;
    uint64_t Step;   // input frames per output frame, 32.32 fixed point
    // Output position after History[1]; One or more means the history must move on. It starts
    // three frames back, so the first output lands exactly on the first input frame.
    uint64_t Phase = 3 * One;
    int16_t History[4][2] = {};
    int Padded = 0;
};

}  // namespace kit::audio
