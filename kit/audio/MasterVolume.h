// The player's master volume: one gain on everything the sound device plays, set by the game
// thread (settings, F8/F9/F10) and read by the audio thread without a lock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit::audio {

// level 0..100 (clamped); muted silences without forgetting the level.
void SetMasterVolume(int level, bool muted);
// What one press of the player's volume keys changes the level by.
constexpr int MasterLevelStep = 10;
int MasterLevel();
bool MasterMuted();
// The music's and the effects' share, 0..100 each (clamped), for the sounds to come; the sounds
// already loaded take it from KitSetGroupVolumes.
void SetGroupVolumes(int music, int effects);
void GetGroupVolumes(int* music, int* effects);
// Which share a sound takes, as its load said.
enum class SoundGroup { Effects, Music };
int32_t GroupGain(SoundGroup group);
// Scales interleaved samples by the current master gain (nothing to do at full volume).
void ApplyMasterVolume(int16_t* samples, size_t count);

}  // namespace kit::audio
