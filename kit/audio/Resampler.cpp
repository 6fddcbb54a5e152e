#include "kit/audio/Resampler.h"

namespace kit::audio {

Resampler::Resampler(int sourceRate, int targetRate)
    : Step((static_cast<uint64_t>(sourceRate) << 32) / static_cast<uint64_t>(targetRate)) {}

void Resampler::Reset() {
    Phase = One;
    Previous[0] = Previous[1] = 0;
    Primed = false;
}

size_t Resampler::Process(const int16_t* in, size_t inFrames, size_t* consumed, int16_t* out,
                          size_t outFrames, bool endOfInput) {
    size_t used = 0;
    size_t written = 0;
    while (written < outFrames) {
        while (Phase >= One && used < inFrames) {
            Previous[0] = in[used * 2];
            Previous[1] = in[used * 2 + 1];
            ++used;
            Primed = true;
            Phase -= One;
        }
        if (Phase >= One || !Primed) break;  // needs more input
        const int16_t* next = nullptr;
        if (used < inFrames) {
            next = &in[used * 2];
        } else if (endOfInput) {
            next = Previous;
        } else {
            break;
        }
        const int64_t frac = static_cast<int64_t>(Phase >> 16);  // 16-bit fraction
        for (int c = 0; c < 2; ++c) {
            const int64_t a = Previous[c];
            out[written * 2 + c] = static_cast<int16_t>(a + (((next[c] - a) * frac) >> 16));
        }
        ++written;
        Phase += Step;
        if (endOfInput && used == inFrames && Phase >= One) break;  // the held frame is spent
    }
    *consumed = used;
    return written;
}

}  // namespace kit::audio
