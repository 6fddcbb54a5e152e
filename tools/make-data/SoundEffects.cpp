/*
 * Synthesises four one-shot effects straight into stereo buffers. Each sample is computed from its
 * time t = i / SampleRate by summing decaying sines, FM tones, filtered noise or swept square
 * waves. Every effect sizes its buffer with Make, fills or adds into it, then scales it with
 * Normalise to a fraction of EffectPeak. Each effect builds its own Noise from the same fixed
 * seed, so every render comes out the same.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>

namespace {

using std::numbers::pi;

StereoBuffer Make(double seconds) {
    StereoBuffer b;
    // Resize zero-fills the buffer, which LampLightSound relies on when it adds its voices with
    // +=; 0.9 s gives 39690 frames.
    b.Resize(size_t(seconds * SampleRate));
    return b;
}

void Normalise(StereoBuffer& b, double peak) {
    // Starting above zero keeps a silent buffer from dividing by zero; afterwards the loudest
    // sample of either channel sits exactly at peak.
    float top = 1e-6f;
    for (size_t i = 0; i < b.Frames(); ++i) top = std::max({top, std::abs(b.Left[i]), std::abs(b.Right[i])});
    for (size_t i = 0; i < b.Frames(); ++i) {
        b.Left[i] = float(b.Left[i] * peak / top);
        b.Right[i] = float(b.Right[i] * peak / top);
    }
}

struct Noise {
    uint32_t S = 0x12345u;
    // Xorshift step: from a nonzero state it never reaches zero, and S / 2^31 - 1 maps the 32-bit
    // state into [-1, 1).
    double Next() {
        S ^= S << 13;
        S ^= S >> 17;
        S ^= S << 5;
        return S / 2147483648.0 - 1.0;
    }
};

}  // namespace

StereoBuffer SlashRingSound() {
    // Metal on stone: inharmonic partials that ring and beat against each other, after a short
    // scrape of noise.
    StereoBuffer b = Make(0.9);
    // Each row is a frequency in Hz, an amplitude and a decay rate per second. The 1870 and 1883
    // rows lie 13 Hz apart, which gives the beating.
    const double partials[][3] = {{1870, 1.0, 5.5}, {2790, 0.7, 7.0}, {4130, 0.5, 9.0}, {5480, 0.35, 12.0}, {1883, 0.6, 5.0}};
    Noise n;
    for (size_t i = 0; i < b.Frames(); ++i) {
        double t = double(i) / SampleRate;
        double s = 0;
        for (const auto& p : partials) s += p[1] * std::sin(2 * pi * p[0] * t) * std::exp(-t * p[2]);
        s += n.Next() * 0.8 * std::exp(-t * 60);
        // A linear 2 ms ramp, about 88 frames, so the first sample does not click.
        double attack = std::min(1.0, t / 0.002);
        b.Left[i] = float(s * attack);
        // The right channel swings between 0.8 and 1.0 of the left at 6 Hz, moving the ring across
        // the stereo image.
        b.Right[i] = float(s * attack * (0.9 + 0.1 * std::sin(2 * pi * 6 * t)));
    }
    Normalise(b, EffectPeak * 0.9);
    return b;
}

StereoBuffer LampLightSound() {
    // A rising arpeggio of bell tones with a shimmer on top: the lamp wakes up.
    StereoBuffer b = Make(1.1);
    const double notes[] = {659.26, 830.61, 987.77, 1318.51, 1661.22};
    for (int k = 0; k < 5; ++k) {
        // Notes enter 60 ms apart, so note k starts at frame k × 2646, and each one rings on to
        // the buffer's end.
        size_t start = size_t(k * 0.06 * SampleRate);
        for (size_t i = start; i < b.Frames(); ++i) {
            double t = double(i - start) / SampleRate;
            // The modulator runs at twice the note's frequency and its index falls from 2, so each
            // strike starts bright and settles to a plain sine.
            double index = 2.0 * std::exp(-t * 8);
            double s = std::sin(2 * pi * notes[k] * t + index * std::sin(2 * pi * notes[k] * 2 * t)) * std::exp(-t * 4.5);
            // Pans step from -0.6 to 0.6 by 0.3, so the arpeggio climbs from left to right; at
            // -0.6 the left gain is 0.56 and the right 0.14.
            double pan = -0.6 + 0.3 * k;
            b.Left[i] += float(s * 0.35 * (1 - pan));
            b.Right[i] += float(s * 0.35 * (1 + pan));
        }
    }
    Normalise(b, EffectPeak * 0.9);
    return b;
}

StereoBuffer JumpStepSound() {
    // A soft thud of the foot and a quick upward blip.
    StereoBuffer b = Make(0.16);
    Noise n;
    double phase = 0, low = 0;
    for (size_t i = 0; i < b.Frames(); ++i) {
        double t = double(i) / SampleRate;
        // A one-pole low-pass on the noise leaves only its dull low part for the thud.
        low += (n.Next() - low) * 0.15;
        double thud = low * std::exp(-t * 50) * 1.5;
        // The frequency sweeps linearly from 300 Hz to 1200 Hz over the 0.16 s. Accumulating phase
        // keeps the square wave continuous while it glides.
        double f = 300 + 900 * (t / 0.16);
        phase += f / SampleRate;
        double blip = (std::fmod(phase, 1.0) < 0.5 ? 0.4 : -0.4) * std::exp(-t * 18) * std::min(1.0, t / 0.01);
        b.Left[i] = b.Right[i] = float(thud + blip);
    }
    Normalise(b, EffectPeak * 0.75);
    return b;
}

StereoBuffer BalloonPopSound() {
    // A sharp burst of bright noise and a rubbery flap that falls in pitch.
    StereoBuffer b = Make(0.3);
    Noise n;
    double prev = 0, phase = 0;
    for (size_t i = 0; i < b.Frames(); ++i) {
        double t = double(i) / SampleRate;
        double x = n.Next();
        // The difference of successive noise samples keeps the bright, high part of the noise.
        double high = x - prev;
        prev = x;
        double burst = high * std::exp(-t * 45);
        // The flap starts at 240 Hz and falls toward 60 Hz.
        phase += (180 * std::exp(-t * 12) + 60) / SampleRate;
        double flap = std::sin(2 * pi * phase) * std::exp(-t * 20) * 0.5;
        b.Left[i] = float(burst + flap);
        b.Right[i] = float(burst * 0.9 + flap);
    }
    Normalise(b, EffectPeak);
    return b;
}
