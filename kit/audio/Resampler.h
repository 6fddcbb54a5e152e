// Streaming linear-interpolation rate converter for interleaved 16-bit stereo.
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

private:
    static constexpr uint64_t One = uint64_t{1} << 32;
    uint64_t Step;        // input frames per output frame, 32.32 fixed point
    uint64_t Phase = One; // position after Previous; One or more means Previous must advance
    int16_t Previous[2] = {0, 0};
    bool Primed = false;  // Previous holds a real input frame
};

}  // namespace kit::audio
