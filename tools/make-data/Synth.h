// The data set's small synthesiser: renders a score to stereo samples.
#pragma once

#include "Score.h"

#include <vector>

constexpr int SampleRate = 44100;

// Music and effects share one output at full volume. The loudest effect laid over the loudest
// moment of the music has to stay below -1 dBFS (0.891), with some room for what the encoders
// add, so music (pieces and jingles) and effects each get a share of the headroom.
constexpr double MusicPeak = 0.48;
constexpr double EffectPeak = 0.36;

struct StereoBuffer {
    std::vector<float> Left, Right;
    size_t Frames() const { return Left.size(); }
    void Resize(size_t frames) {
        Left.assign(frames, 0.0f);
        Right.assign(frames, 0.0f);
    }
};

// Renders the score. With `loop`, the buffer ends exactly at the end of the score and the sound
// that rings on past the end (releases, echoes) is laid over the loop position, so playing from
// the loop position after the last sample continues without a seam. Without it the buffer runs on
// until the last echo has died away. The result peaks at `peak` at most.
StereoBuffer RenderScore(const Score& score, bool loop, double peak = MusicPeak);
