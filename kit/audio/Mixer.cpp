/*
 * Mixes the sounding voices on the audio side. Commands queued by the game thread are applied at
 * the start of each Mix, and Mix then works in chunks of at most ChunkFrames. Each active voice
 * adds into a 32-bit sum, taken either from its channel's clip or from its feed's ring of decoded
 * blocks. The sum is clamped to 16 bits once per chunk. Streamed starts are told apart by
 * generation numbers, so blocks left from an earlier start are dropped rather than played, and
 * finished voices leave the active list during the mix.
 */
#include "kit/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace kit::audio {
namespace {

// Adds one stereo run into the sum. Unity gain just adds, and zero adds nothing. Other gains are
// 16.16, so 32768 turns 1000 into 500.
void Accumulate(int32_t* sum, const int16_t* source, size_t frames, int32_t gain) {
    const size_t count = frames * 2;
    if (gain == UnityGain) {
        for (size_t i = 0; i < count; ++i) sum[i] += source[i];
    } else if (gain != 0) {
        for (size_t i = 0; i < count; ++i) {
            sum[i] += static_cast<int32_t>((static_cast<int64_t>(source[i]) * gain) >> 16);
        }
    }
}

// Generations count up and may wrap; the difference tells which start is newer.
int32_t Age(uint32_t generation, uint32_t current) { return static_cast<int32_t>(generation - current); }

// Drops the blocks of starts older than `generation` (or up to it, with inclusive).
void DropOldBlocks(BlockRing& ring, uint32_t generation, bool inclusive) {
    while (StreamBlock* block = ring.ReadSlot()) {
        const int32_t age = Age(block->Generation, generation);
        // Stops at the first block that belongs to a newer start, or to the same start when not
        // inclusive. Blocks behind it stay queued.
        if (age > 0 || (age == 0 && !inclusive)) return;
        ring.Release();
    }
}

}  // namespace

// Maps 255 to unity and 0 to exact silence. Volume 204 is 51 steps down, or -10 dB, which gives
// about 20724.
int32_t GainForVolume(int volume) {
    if (volume <= 0) return 0;
    if (volume >= 255) return UnityGain;
    const double decibels = (volume - 255) * (50.0 / 255.0);
    return static_cast<int32_t>(std::lround(UnityGain * std::pow(10.0, decibels / 20.0)));
}

void Mixer::ApplyCommands() {
    MixCommand command;
    while (Commands.Pop(command)) Apply(command);
}

void Mixer::Apply(const MixCommand& command) {
    MixChannel& channel = *command.Channel;
    switch (command.What) {
    case MixCommand::Kind::Play:
        // Play picks one voice of the channel, while Stop silences every voice of that channel.
        Start(channel.Voices[static_cast<size_t>(command.Voice)], command);
        break;
    case MixCommand::Kind::Stop:
        for (MixVoice& voice : channel.Voices) Silence(voice);
        break;
    case MixCommand::Kind::Gain:
        channel.Gain = static_cast<int32_t>(command.Value);
        break;
    case MixCommand::Kind::LoopFrame:
        channel.LoopFrame = static_cast<size_t>(command.Value);
        break;
    }
}

void Mixer::Start(MixVoice& voice, const MixCommand& command) {
    voice.Owner = command.Channel;
    voice.Loop = command.Loop;
    voice.Position = 0;
    voice.Feed = command.Feed;
    if (voice.Feed) {
        // Keeps blocks already decoded for this start and discards only those of earlier starts.
        DropOldBlocks(voice.Feed->Ring(), command.Generation, false);
        voice.Generation = command.Generation;
        voice.Offset = 0;
    }
    // A voice that is already active simply restarts in place, so it is never listed twice.
    if (voice.Active) return;
    if (ActiveCount == MaxActive) return;  // more voices than anyone can hear: this one stays mute
    voice.Active = true;
    Active[ActiveCount++] = &voice;
}

void Mixer::Silence(MixVoice& voice) {
    if (voice.Feed) {
        // Inclusive, so the blocks of the voice's own start are discarded as well.
        DropOldBlocks(voice.Feed->Ring(), voice.Generation, true);
        voice.Offset = 0;
    }
    if (!voice.Active) return;
    voice.Active = false;
    const auto found = std::find(Active.begin(), Active.begin() + static_cast<ptrdiff_t>(ActiveCount), &voice);
    *found = Active[--ActiveCount];
}

void Mixer::Mix(int16_t* out, size_t frames) {
    ApplyCommands();
    while (frames > 0) {
        // Sum holds exactly ChunkFrames stereo frames, so longer requests are split.
        const size_t chunk = std::min(frames, ChunkFrames);
        MixChunk(out, chunk);
        out += chunk * 2;
        frames -= chunk;
    }
}

void Mixer::MixChunk(int16_t* out, size_t frames) {
    std::fill(Sum.begin(), Sum.begin() + static_cast<ptrdiff_t>(frames * 2), 0);
    for (size_t i = 0; i < ActiveCount;) {
        MixVoice& voice = *Active[i];
        const bool sounding = voice.Feed ? MixStream(voice, frames) : MixClip(voice, frames);
        if (sounding) {
            ++i;
        } else {
            voice.Active = false;
            // Swaps the last voice into slot i without advancing i, so the swapped-in voice is
            // still mixed in this chunk.
            Active[i] = Active[--ActiveCount];
        }
    }
    for (size_t i = 0; i < frames * 2; ++i) {
        // The one clipping point. A summed 40000 becomes 32767.
        out[i] = static_cast<int16_t>(std::clamp(Sum[i], int32_t{-32768}, int32_t{32767}));
    }
}

bool Mixer::MixClip(MixVoice& voice, size_t frames) {
    const MixChannel& channel = *voice.Owner;
    const size_t length = channel.Clip->Frames();
    size_t done = 0;
    while (done < frames) {
        if (voice.Position >= length) {
            // A looping clip of zero frames would never advance, so it is ended instead.
            if (!voice.Loop || length == 0) return false;
            // A loop frame past the end falls back to 0. With length 1000, position 900, loop
            // frame 200 and 256 frames asked, it takes 100 frames, then 156 from 200, ending at
            // 356.
            voice.Position = channel.LoopFrame < length ? channel.LoopFrame : 0;
        }
        const size_t take = std::min(length - voice.Position, frames - done);
        Accumulate(&Sum[done * 2], &channel.Clip->Samples[voice.Position * 2], take, channel.Gain);
        voice.Position += take;
        done += take;
    }
    return voice.Loop || voice.Position < length;
}

bool Mixer::MixStream(MixVoice& voice, size_t frames) {
    BlockRing& ring = voice.Feed->Ring();
    size_t done = 0;
    while (done < frames) {
        StreamBlock* block = ring.ReadSlot();
        // The decoder is behind, or has not begun this start: wait without losing the place.
        if (!block) return true;
        const int32_t age = Age(block->Generation, voice.Generation);
        // The front block belongs to a newer start, so this voice waits instead of playing it.
        if (age > 0) return true;
        if (age < 0) {
            ring.Release();
            voice.Offset = 0;
            continue;
        }
        const size_t take = std::min<size_t>(block->Frames - voice.Offset, frames - done);
        Accumulate(&Sum[done * 2], &block->Samples[voice.Offset * 2], take, voice.Owner->Gain);
        voice.Offset += static_cast<uint32_t>(take);
        done += take;
        if (voice.Offset == block->Frames) {
            const bool last = block->Last;
            ring.Release();
            voice.Offset = 0;
            // The frames after the last block stay silent, and the voice is removed.
            if (last) return false;
        }
    }
    return true;
}

}  // namespace kit::audio
