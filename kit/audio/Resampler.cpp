/*
 * Moves a 32.32 fixed-point Phase through the source, advancing Step input frames per output
 * frame, and keeps four frames of history for the cubic. Process alternates between pulling input
 * into History until Phase drops below One and emitting one interpolated frame. Because all of
 * this state lasts between calls, the input may arrive in slices of any size. Reset and
 * SetSourceRate change the position and the step between calls.
 */
#include "kit/audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace kit::audio {

Resampler::Resampler(int sourceRate, int targetRate) : TargetRate(targetRate) { SetSourceRate(sourceRate); }

void Resampler::SetSourceRate(int sourceRate) {
    // From 44100 to 48000 Hz, Step is about 0.919 times One, so each output frame moves 0.919
    // input frames on.
    Step = (static_cast<uint64_t>(sourceRate) << 32) / static_cast<uint64_t>(TargetRate);
}

void Resampler::Reset() {
    // Matches the member initializer, so a reset voice lines up its first output like a new one.
    Phase = 3 * One;
    // 8 values: four frames of two channels.
    std::fill(&History[0][0], &History[0][0] + 8, int16_t{0});
    Padded = 0;
}

void Resampler::Push(const int16_t* frame) {
    for (int i = 0; i < 3; ++i) {
        History[i][0] = History[i + 1][0];
        History[i][1] = History[i + 1][1];
    }
    History[3][0] = frame[0];
    History[3][1] = frame[1];
    // Shifting the history one frame later moves the reference point, so the phase drops by one
    // frame.
    Phase -= One;
}

size_t Resampler::Process(const int16_t* in, size_t inFrames, size_t* consumed, int16_t* out,
                          size_t outFrames, bool endOfInput) {
    size_t used = 0;
    size_t written = 0;
    while (written < outFrames) {
        while (Phase >= One) {
            if (used < inFrames) {
                Push(&in[used * 2]);
                ++used;
            } else if (endOfInput && Padded < EndPadding) {
                // At the end, the last frame is repeated up to EndPadding times so the cubic can
                // reach it.
                const int16_t last[2] = {History[3][0], History[3][1]};
                Push(last);
                ++Padded;
            } else {
                break;
            }
        }
        if (Phase >= One) break;  // needs more input, or the end has been reached
        // t in [0, 1) is the fraction of the way from History[1] to History[2].
        const float t = static_cast<float>(Phase) / static_cast<float>(One);
        for (int c = 0; c < 2; ++c) {
            const float x0 = History[0][c], x1 = History[1][c], x2 = History[2][c], x3 = History[3][c];
            // At t = 0 this gives x1 and at t = 1 it gives x2, so each input frame is passed
            // through exactly.
            const float y = x1 + 0.5f * t *
                                     (x2 - x0 + t * (2 * x0 - 5 * x1 + 4 * x2 - x3 + t * (3 * (x1 - x2) + x3 - x0)));
            // Overshoot between samples is clamped to the 16-bit range.
            out[written * 2 + c] = static_cast<int16_t>(std::clamp(std::lrint(y), -32768L, 32767L));
        }
        ++written;
        Phase += Step;
    }
    *consumed = used;
    return written;
}

}  // namespace kit::audio
