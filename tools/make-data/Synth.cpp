/*
 * Renders a Score into a stereo sample buffer. Each note is synthesised by AddPitched or AddDrum
 * and added in, then ApplyEcho adds ping-pong repeats and Normalise scales the result to the
 * requested peak. RenderNotes gathers the notes that start in a beat range. RenderScore either
 * renders the whole score with a tail long enough for releases and echoes, or builds a seamless
 * loop: it folds that tail back onto the loop position and lays the separately rendered
 * introduction before it. All noise comes from seeded generators, so a score always gives the same
 * samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>

namespace {

using std::numbers::pi;

// A fixed-seed generator so the data set comes out the same on every build.
struct Noise {
    uint32_t State;
    // Xorshift stays at zero forever once its state is zero, so a zero seed is replaced by 1.
    explicit Noise(uint32_t seed) : State(seed ? seed : 1) {}
    double Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // The 32-bit state divided by 2^31 lies in [0, 2), so the result lies in [-1, 1).
        return State / 2147483648.0 - 1.0;
    }
};

// A linear attack from 0 to 1 and a linear decay to Sustain, then a linear release from held
// seconds on. The level at release comes from calling itself with held + 1, which skips the
// release branch, so a note cut during its attack releases from the level it had reached. With
// Release 0, the floor of 1e-4 s avoids a division by zero.
double Envelope(const Voice& v, double t, double held) {
    double level;
    if (t < v.Attack) level = t / v.Attack;
    else if (t < v.Attack + v.Decay) level = 1.0 - (1.0 - v.Sustain) * (t - v.Attack) / v.Decay;
    else level = v.Sustain;
    if (t > held) {
        double levelAtRelease = Envelope(v, held, held + 1.0);
        double r = (t - held) / std::max(v.Release, 1e-4);
        level = r >= 1.0 ? 0.0 : levelAtRelease * (1.0 - r);
    }
    return level;
}

double Oscillator(const Voice& v, double phase, Noise& noise) {
    // Keeps only the fractional part of the accumulated phase, so each shape sees p in [0, 1).
    double p = phase - std::floor(phase);
    switch (v.Shape) {
    case Wave::Square: return p < v.Duty ? 0.8 : -0.8;
    // The triangle is at 1 at the start of the cycle and bottoms out at -1 halfway through.
    case Wave::Triangle: return 4.0 * std::abs(p - 0.5) - 1.0;
    case Wave::Saw: return 2.0 * p - 1.0;
    case Wave::Sine: return std::sin(2 * pi * p);
    case Wave::Noise: return noise.Next();
    default: return 0.0;
    }
}

void AddPitched(const Score& score, const Voice& v, const Note& n, StereoBuffer& out) {
    double start = score.SecondsOf(n.StartBeat);
    // The held part is the note's length scaled by Gate and the release follows it, so a note
    // sounds for held + Release seconds.
    double held = score.SecondsOf(n.Beats) * v.Gate;
    double length = held + v.Release;
    // MIDI 69 is 440 Hz and each step is one semitone: 81 gives 880 Hz and 57 gives 220 Hz.
    double freq = 440.0 * std::pow(2.0, (n.Midi - 69) / 12.0);
    size_t first = size_t(start * SampleRate);
    size_t count = size_t(length * SampleRate);
    // Equal-power pan: at pan 0 both gains are 0.707 times volume and velocity; at pan 1 the left
    // is 0 and the right gets the full gain.
    double gainL = v.Volume * n.Velocity * std::sqrt(0.5 * (1.0 - v.Pan));
    double gainR = v.Volume * n.Velocity * std::sqrt(0.5 * (1.0 + v.Pan));
    // Seeded from the pitch and the start frame, so each note gets its own noise and the same note
    // at the same place always sounds alike.
    Noise noise(uint32_t(n.Midi * 7919 + first));
    double phase = 0, phase2 = 0;
    double low = 0;  // one-pole low-pass for the noise voice
    // Frames past the buffer's end are dropped, which cuts off any note that rings beyond it.
    for (size_t i = 0; i < count && first + i < out.Frames(); ++i) {
        double t = double(i) / SampleRate;
        double f = freq;
        // Vibrato starts after 0.15 s and swings the pitch by up to Vibrato semitones at 5.5 Hz.
        if (v.Vibrato > 0 && t > 0.15) f *= std::pow(2.0, v.Vibrato * std::sin(2 * pi * 5.5 * t) / 12.0);
        phase += f / SampleRate;
        double s;
        if (v.Shape == Wave::Bell) {
            // Two-operator FM with a falling index: a bright strike that mellows, like a glass bell.
            double index = 3.0 * std::exp(-t * 6.0);
            s = std::sin(2 * pi * phase + index * std::sin(2 * pi * phase * 3.5));
        } else if (v.Shape == Wave::Pad) {
            // The second saw is detuned by Detune cents; averaging the two saws and low-passing
            // them with 0.08 gives a soft, slowly beating tone.
            phase2 += f * std::pow(2.0, v.Detune / 1200.0) / SampleRate;
            double a = 2.0 * (phase - std::floor(phase)) - 1.0, b = 2.0 * (phase2 - std::floor(phase2)) - 1.0;
            low += (0.5 * (a + b) - low) * 0.08;
            s = low * 1.6;
        } else if (v.Shape == Wave::Noise) {
            // The filter coefficient grows with the note's frequency and reaches 1 at 4000 Hz.
            // Higher notes therefore give brighter noise, and from 4000 Hz up the noise passes
            // unfiltered.
            low += (noise.Next() - low) * std::min(1.0, f / 4000.0);
            s = low;
        } else {
            s = Oscillator(v, phase, noise);
        }
        double e = Envelope(v, t, held);
        out.Left[first + i] += float(s * e * gainL);
        out.Right[first + i] += float(s * e * gainR);
    }
}

void AddDrum(const Score& score, const Voice& v, const Note& n, StereoBuffer& out) {
    size_t first = size_t(score.SecondsOf(n.StartBeat) * SampleRate);
    static const double lengths[] = {0.35, 0.22, 0.06, 0.3, 1.2};
    // The note's Midi value picks the drum and indexes lengths, so it must be 0 to 4: kick, snare,
    // then three kinds of high-passed noise.
    size_t count = size_t(lengths[n.Midi] * SampleRate);
    Noise noise(uint32_t(first * 31 + n.Midi + 1));
    double gain = v.Volume * n.Velocity;
    double phase = 0, high = 0, prev = 0;
    for (size_t i = 0; i < count && first + i < out.Frames(); ++i) {
        double t = double(i) / SampleRate;
        double s = 0;
        switch (n.Midi) {
        case 0: {  // kick: a sine that falls from 150 Hz to 45 Hz
            double f = 45 + 105 * std::exp(-t * 30);
            phase += f / SampleRate;
            s = std::sin(2 * pi * phase) * std::exp(-t * 9) * 1.4;
            break;
        }
        case 1: {  // snare: body tone plus noise
            phase += 190.0 / SampleRate;
            s = 0.5 * std::sin(2 * pi * phase) * std::exp(-t * 25) + 0.7 * noise.Next() * std::exp(-t * 16);
            break;
        }
        default: {  // hats and crash: high-passed noise
            double x = noise.Next();
            // A leaky first difference, a simple high-pass filter, applied to the noise.
            high = 0.6 * (high + x - prev);
            prev = x;
            // Code 2 dies fastest, code 3 rings longer, and code 4 rings longest, backed by its
            // 1.2 s length.
            double decay = n.Midi == 2 ? 60 : n.Midi == 3 ? 12 : 3.5;
            s = high * std::exp(-t * decay) * 0.6;
            break;
        }
        }
        // Codes 2 and up sit slightly to the right; kick and snare stay centred.
        double pan = n.Midi >= 2 ? 0.25 : 0.0;
        out.Left[first + i] += float(s * gain * std::sqrt(0.5 * (1 - pan)));
        out.Right[first + i] += float(s * gain * std::sqrt(0.5 * (1 + pan)));
    }
}

void ApplyEcho(const Score& score, StereoBuffer& buf) {
    if (score.EchoBeats <= 0 || score.EchoFeedback <= 0) return;
    size_t delay = size_t(score.SecondsOf(score.EchoBeats) * SampleRate);
    // Ping-pong: each repeat crosses to the other side, which widens the sound.
    for (size_t i = delay; i < buf.Frames(); ++i) {
        float l = buf.Left[i - delay], r = buf.Right[i - delay];
        buf.Left[i] += float(r * score.EchoFeedback);
        buf.Right[i] += float(l * score.EchoFeedback);
    }
}

double TailSeconds(const Score& score) {
    double tail = 2.0;
    // The tail is at least 2 s, or the longest release plus 1.3 s if that is more.
    for (const auto& v : score.Voices) tail = std::max(tail, v.Release + 1.3);
    if (score.EchoFeedback > 0) {
        // Counts the repeats until the echo falls to 0.001 of its level: feedback 0.5 gives about
        // 10 repeats, each one echo delay long.
        double repeats = std::log(0.001) / std::log(score.EchoFeedback);
        tail += repeats * score.SecondsOf(score.EchoBeats);
    }
    return tail;
}

// The notes that start in [fromBeat, toBeat), with their echo, in a buffer of `frames`.
StereoBuffer RenderNotes(const Score& score, double fromBeat, double toBeat, size_t frames) {
    StereoBuffer buf;
    buf.Resize(frames);
    for (const Note& n : score.Notes) {
        // Notes are picked by start beat only, so one that starts inside the range may ring on
        // past its end into the rest of the buffer.
        if (n.StartBeat < fromBeat || n.StartBeat >= toBeat) continue;
        // VoiceIndex must be a valid index into score.Voices.
        const Voice& v = score.Voices[n.VoiceIndex];
        if (v.Shape == Wave::Drums) AddDrum(score, v, n, buf);
        else AddPitched(score, v, n, buf);
    }
    ApplyEcho(score, buf);
    return buf;
}

void Normalise(StereoBuffer& buf, double peak) {
    float top = 1e-6f;
    for (size_t i = 0; i < buf.Frames(); ++i) top = std::max({top, std::abs(buf.Left[i]), std::abs(buf.Right[i])});
    // The floor on top keeps a silent buffer from dividing by zero.
    float gain = float(peak / top);
    for (size_t i = 0; i < buf.Frames(); ++i) {
        buf.Left[i] *= gain;
        buf.Right[i] *= gain;
    }
}

}  // namespace

StereoBuffer RenderScore(const Score& score, bool loop, double peak) {
    // Rounding, rather than truncating, keeps the frame count as close as possible to the score's
    // true length.
    size_t length = size_t(std::llround(score.SecondsOf(score.LengthBeats) * SampleRate));
    size_t tail = size_t(TailSeconds(score) * SampleRate);
    if (!loop) {
        StereoBuffer all = RenderNotes(score, 0, score.LengthBeats, length + tail);
        Normalise(all, peak);
        return all;
    }
    // The looping part is made periodic: what rings on past its end is laid over its start. The
    // introduction's own ringing would break that (it is heard at the loop position the first
    // time only), so it fades out over the last moments before the loop position instead.
    size_t loopAt = size_t(std::llround(score.SecondsOf(score.LoopBeat) * SampleRate));
    // LoopBeat must lie before LengthBeats, or period is zero and the modulo below is undefined.
    size_t period = length - loopAt;
    StereoBuffer out = RenderNotes(score, score.LoopBeat, score.LengthBeats, length + tail);
    for (size_t i = length; i < out.Frames(); ++i) {
        // Each frame past the end wraps into the loop region: with loopAt 1000 and length 5000,
        // frame 5000 lands on 1000 and frame 9100 on 1100.
        size_t target = loopAt + (i - length) % period;
        out.Left[target] += out.Left[i];
        out.Right[target] += out.Right[i];
    }
    // Cutting only after the fold keeps the buffer exactly the score's length.
    out.Left.resize(length);
    out.Right.resize(length);
    if (loopAt > 0) {
        // The intro buffer holds only loopAt frames, so whatever its notes would ring past the
        // loop position is dropped.
        StereoBuffer intro = RenderNotes(score, 0, score.LoopBeat, loopAt);
        // The fade lasts 1/25 s, which is 1764 frames, or the whole intro if that is shorter.
        size_t fade = std::min(loopAt, size_t(SampleRate / 25));
        for (size_t i = 0; i < loopAt; ++i) {
            // The gain stays 1 until the last fade frames, then falls linearly to 1/fade at the
            // frame just before loopAt.
            float g = i + fade < loopAt ? 1.0f : float(loopAt - i) / float(fade);
            out.Left[i] += intro.Left[i] * g;
            out.Right[i] += intro.Right[i] * g;
        }
    }
    // Normalising after the fold and the intro makes the peak take the overlapping sound into
    // account.
    Normalise(out, peak);
    return out;
}
