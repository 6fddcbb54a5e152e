// The game thread's side of the sound: loads and caches sounds by path, turns the Kit*Sound
// calls into mixer commands and decodes the streamed sounds ahead of the mixer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/audio/MasterVolume.h"
#include "kit/audio/Mixer.h"
#include "kit/audio/OggDecoder.h"
#include "kit/audio/PcmClip.h"
#include "kit/audio/StreamFeed.h"

namespace kit::audio {

class SoundBank {
public:
    SoundBank(Mixer& mixer, int mixRate) : Out(mixer), MixRate(mixRate) {}

    // The Kit*Sound operations: a handle, or -1 (nothing done) for an unknown one.
    int Load(const std::string& path, int buffers, SoundGroup group);
    int Play(int handle, int type, int fromTop);
    int Stop(int handle);
    int SetVolume(int volume, int handle);
    int SetLoopPosition(int positionMs, int handle);
    // Sends every sound's gain again, after the music's or the effects' share has changed, so
    // what is playing follows at once.
    void ApplyGroupGains();

    // Decodes up to maxBlocks blocks ahead for every streamed voice that is playing.
    void Fill(int maxBlocks);

private:
    struct Sound {
        int Buffers = 1;
        int NextVoice = 0;
        int LoopMs = 0;
        PcmClip Clip;
        // A streamed sound keeps the decoder its load opened for its first feed.
        std::unique_ptr<OggDecoder> SpareDecoder;
        std::vector<std::unique_ptr<StreamFeed>> Feeds;  // by voice; made on the voice's first play
        std::string Path;
        SoundGroup Group = SoundGroup::Effects;
        int32_t OwnGain = UnityGain;  // by KitSetSoundVolume, before the group's share
        MixChannel Channel;
    };

    Sound* Find(int handle);
    std::unique_ptr<Sound> Decode(const std::string& path);
    StreamFeed* FeedFor(Sound& sound, int voice);
    bool SendGain(Sound& sound);

    Mixer& Out;
    int MixRate;
    std::vector<std::unique_ptr<Sound>> Sounds;
    std::unordered_map<std::string, int> ByPath;
};

}  // namespace kit::audio
