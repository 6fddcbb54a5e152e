// The audio thread's side of the sound: applies the game thread's commands and mixes every
// sounding voice. Mix neither locks nor allocates, and clips once, at the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/audio/PcmClip.h"
#include "kit/audio/SpscQueue.h"
#include "kit/audio/StreamFeed.h"

namespace kit::audio {

constexpr int MaxVoices = 8;
constexpr int32_t UnityGain = 1 << 16;

struct MixChannel;

struct MixVoice {
    MixChannel* Owner = nullptr;
    bool Active = false;
    bool Loop = false;
    size_t Position = 0;           // next frame of a clip
    StreamFeed* Feed = nullptr;    // the voice's feed when the sound is streamed
    uint32_t Generation = 0;       // the start of the feed this voice plays
    uint32_t Offset = 0;           // frames already taken from the feed's front block
};

// The mixer's state of one sound handle. The game thread creates it at load and never touches it
// again; from then on it changes only through commands.
struct MixChannel {
    const PcmClip* Clip = nullptr;  // null for a streamed sound
    int32_t Gain = UnityGain;       // 16.16 fixed point
    size_t LoopFrame = 0;
    std::array<MixVoice, MaxVoices> Voices;
};

struct MixCommand {
    enum class Kind : uint8_t { Play, Stop, Gain, LoopFrame };
    Kind What = Kind::Stop;
    MixChannel* Channel = nullptr;
    int Voice = 0;
    bool Loop = false;
    StreamFeed* Feed = nullptr;
    uint32_t Generation = 0;
    int64_t Value = 0;  // gain or loop frame
};

class Mixer {
public:
    // Game thread. false when the queue is full; the command is then dropped.
    bool Send(const MixCommand& command) { return Commands.Push(command); }

    // Audio side.
    void ApplyCommands();
    // Applies pending commands and writes `frames` interleaved stereo frames.
    void Mix(int16_t* out, size_t frames);

private:
    static constexpr size_t ChunkFrames = 1024;
    static constexpr size_t MaxActive = 256;

    void Apply(const MixCommand& command);
    void Start(MixVoice& voice, const MixCommand& command);
    void Silence(MixVoice& voice);
    void MixChunk(int16_t* out, size_t frames);
    bool MixClip(MixVoice& voice, size_t frames);
    bool MixStream(MixVoice& voice, size_t frames);

    SpscQueue<MixCommand, 1024> Commands;
    std::array<MixVoice*, MaxActive> Active{};
    size_t ActiveCount = 0;
    std::array<int32_t, ChunkFrames * 2> Sum{};
};

// 0..255 on a logarithmic scale: 255 is unity, every step below is 50/255 dB quieter, 0 is
// exactly silent.
int32_t GainForVolume(int volume);

}  // namespace kit::audio
