#include "kit/audio/MasterVolume.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "kit/audio/Mixer.h"

namespace kit::audio {
namespace {

// Each step of the level is 4 dB, so the ten steps span the range a player hears as even.
constexpr double DecibelsPerLevel = 0.4;

std::atomic<int> Level{100};
std::atomic<bool> Muted{false};
std::atomic<int32_t> Gain{UnityGain};
int32_t MusicGain = UnityGain;    // game thread only
int32_t EffectsGain = UnityGain;
int MusicLevel = 100;
int EffectsLevel = 100;

// Muted or level 0 gives exact silence and 100 gives unity. In between, the gain is
// 10^((level-100)*0.4/20): level 50 is -20 dB, so 65536*0.1 rounds to 6554.
int32_t GainFor(int level, bool muted) {
    if (muted || level <= 0) return 0;
    if (level >= 100) return UnityGain;
    return static_cast<int32_t>(std::lround(UnityGain * std::pow(10.0, (level - 100) * DecibelsPerLevel / 20.0)));
}

}  // namespace

void SetMasterVolume(int level, bool muted) {
    level = std::clamp(level, 0, 100);
    Level = level;
    Muted = muted;
    // Kept beside Level and Muted, so the audio thread only loads one atomic word per buffer.
    Gain = GainFor(level, muted);
}

void SetGroupVolumes(int music, int effects) {
    MusicLevel = std::clamp(music, 0, 100);
    EffectsLevel = std::clamp(effects, 0, 100);
    MusicGain = GainFor(MusicLevel, false);
    EffectsGain = GainFor(EffectsLevel, false);
}

void GetGroupVolumes(int* music, int* effects) {
    if (music) *music = MusicLevel;
    if (effects) *effects = EffectsLevel;
}

int32_t GroupGain(SoundGroup group) { return group == SoundGroup::Music ? MusicGain : EffectsGain; }

int MasterLevel() { return Level; }
bool MasterMuted() { return Muted; }

void ApplyMasterVolume(int16_t* samples, size_t count) {
    const int32_t gain = Gain.load(std::memory_order_relaxed);
    // At full volume the samples stay untouched, and the loop is skipped entirely.
    if (gain == UnityGain) return;
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>((static_cast<int64_t>(samples[i]) * gain) >> 16);
}

}  // namespace kit::audio
