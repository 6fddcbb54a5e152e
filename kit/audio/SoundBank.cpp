/*
 * Opens each sound file, chooses a decoder by the file's content and keeps the result in Sounds
 * under a handle equal to its index, with ByPath so a repeated Load returns the same handle. WAV
 * and MP3 are decoded whole into the Sound's Clip, which its MixChannel points to. Ogg stays
 * streamed, with one StreamFeed per voice made on its first play. Play, Stop, SetVolume and
 * SetLoopPosition become MixCommands sent to the Mixer. For streamed sounds, Play also restarts
 * the feed and Fill keeps every feed decoded ahead. Each Sound is held by unique_ptr and nothing
 * here removes one, so the Channel addresses sent to the mixer do not move when Sounds grows.
 */
#include "kit/audio/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "kit/audio/Mp3Decoder.h"
#include "kit/audio/WavDecoder.h"
#include "kit/base/KitSettings.h"
#include "kit/files/DataStream.h"

namespace kit::audio {
namespace {

enum class Container { Ogg, Wav, Mp3, Unknown };

bool EndsWithMp3(const std::string& path) {
    // A path shorter than ".mp3" cannot end with it.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // Compared case-insensitively, so "SONG.MP3" matches; the unsigned char keeps tolower away
    // from negative values.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".mp3";
}

// The content decides, so a misnamed file still plays; MP3 has no reliable signature, so it is
// tried only for files named so, or starting with an ID3 tag.
Container Identify(DataStream& stream, const std::string& path) {
    char magic[4] = {};
    // A file under four bytes is never compared and can only be taken as MP3 by its name.
    const bool whole = stream.Read(magic, 4) == 4;
    if (whole && std::memcmp(magic, "OggS", 4) == 0) return Container::Ogg;
    if (whole && std::memcmp(magic, "RIFF", 4) == 0) return Container::Wav;
    // An ID3 tag is matched on its three bytes alone.
    if ((whole && std::memcmp(magic, "ID3", 3) == 0) || EndsWithMp3(path)) return Container::Mp3;
    return Container::Unknown;
}

// A sound file of a kind we read but could not take is named once, so the silence has a reason.
std::nullptr_t Refused(const std::string& path, const std::string& problem) {
    // An empty problem refuses silently, as when the file is not RIFF/WAVE at all; nullptr_t lets
    // callers return the result as a null unique_ptr.
    if (!problem.empty()) Warn(path + ": " + problem);
    return nullptr;
}

}  // namespace

std::unique_ptr<SoundBank::Sound> SoundBank::Decode(const std::string& path) {
    std::unique_ptr<DataStream> stream = OpenDataFile(path);
    if (!stream) return nullptr;
    auto sound = std::make_unique<Sound>();
    std::string problem;
    switch (Identify(*stream, path)) {
    case Container::Ogg:
        // Identify has moved the stream past the magic, but Open seeks back to 0 itself.
        sound->SpareDecoder = OggDecoder::Open(std::move(stream));
        if (!sound->SpareDecoder) return nullptr;
        break;
    case Container::Wav:
        if (!DecodeWav(*stream, MixRate, sound->Clip, problem)) return Refused(path, problem);
        // A non-null Clip marks a sound that was decoded whole; Play and SetLoopPosition branch on
        // it.
        sound->Channel.Clip = &sound->Clip;
        break;
    case Container::Mp3:
        if (!DecodeMp3(*stream, MixRate, sound->Clip, problem)) return Refused(path, problem);
        sound->Channel.Clip = &sound->Clip;
        break;
    case Container::Unknown:
        return nullptr;
    }
    return sound;
}

int SoundBank::Load(const std::string& path, int buffers, SoundGroup group) {
    const auto cached = ByPath.find(path);
    // A cached path keeps the buffers and group of its first Load.
    if (cached != ByPath.end()) return cached->second;
    std::unique_ptr<Sound> sound = Decode(path);
    // A failed load is not cached, so a later Load of the same path tries again.
    if (!sound) return -1;
    sound->Path = path;
    sound->Group = group;
    sound->Channel.Gain = GroupGain(group);
    // At least one voice, because NextVoice is taken modulo Buffers.
    sound->Buffers = std::clamp(buffers, 1, MaxVoices);
    sound->Feeds.resize(static_cast<size_t>(sound->Buffers));
    // The index the sound is about to take, so the handle stays valid for Find.
    const int handle = static_cast<int>(Sounds.size());
    Sounds.push_back(std::move(sound));
    ByPath.emplace(path, handle);
    return handle;
}

SoundBank::Sound* SoundBank::Find(int handle) {
    if (handle < 0 || handle >= static_cast<int>(Sounds.size())) return nullptr;
    return Sounds[static_cast<size_t>(handle)].get();
}

StreamFeed* SoundBank::FeedFor(Sound& sound, int voice) {
    // voice is always below Buffers, since it comes from NextVoice modulo Buffers.
    std::unique_ptr<StreamFeed>& feed = sound.Feeds[static_cast<size_t>(voice)];
    if (feed) return feed.get();
    std::unique_ptr<OggDecoder> decoder = std::move(sound.SpareDecoder);
    // The first feed takes the decoder kept from Load; each later voice opens the file again.
    if (!decoder) decoder = OggDecoder::Open(OpenDataFile(sound.Path));
    if (!decoder) return nullptr;
    feed = std::make_unique<StreamFeed>(std::move(decoder), MixRate);
    return feed.get();
}

int SoundBank::Play(int handle, int type, int /*fromTop: every play starts at the top*/) {
    Sound* sound = Find(handle);
    // Type 1 plays once and type 3 loops; any other type is refused.
    if (!sound || (type != 1 && type != 3)) return -1;
    const int voice = sound->NextVoice;
    // Voices rotate: with 3 buffers, plays use voices 0, 1, 2, 0 and so on.
    sound->NextVoice = (voice + 1) % sound->Buffers;
    MixCommand command;
    command.What = MixCommand::Kind::Play;
    command.Channel = &sound->Channel;
    command.Voice = voice;
    command.Loop = type == 3;
    if (!sound->Channel.Clip) {
        command.Feed = FeedFor(*sound, voice);
        if (!command.Feed) return -1;
        // Taken before Restart, which then raises the feed's generation to this value, so the
        // command and the new blocks agree.
        command.Generation = command.Feed->NextGeneration();
    }
    // When the send fails, the feed is not restarted.
    if (!Out.Send(command)) return -1;
    if (command.Feed) {
        command.Feed->Restart(command.Loop);
        // A few blocks at once, so the play does not wait for the next pump to begin.
        command.Feed->Fill(4, sound->LoopMs);
    }
    return 0;
}

int SoundBank::Stop(int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    for (auto& feed : sound->Feeds) {
        // The feeds stop decoding before the mixer is told, so no new blocks are produced for the
        // stopped sound.
        if (feed) feed->Stop();
    }
    MixCommand command;
    command.What = MixCommand::Kind::Stop;
    command.Channel = &sound->Channel;
    return Out.Send(command) ? 0 : -1;
}

bool SoundBank::SendGain(Sound& sound) {
    MixCommand command;
    command.What = MixCommand::Kind::Gain;
    command.Channel = &sound.Channel;
    // Multiplied in 64 bits so the product cannot overflow, then shifted right by 16 to return to
    // the gain scale.
    command.Value = (static_cast<int64_t>(sound.OwnGain) * GroupGain(sound.Group)) >> 16;
    return Out.Send(command);
}

int SoundBank::SetVolume(int volume, int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    sound->OwnGain = GainForVolume(volume);
    return SendGain(*sound) ? 0 : -1;
}

void SoundBank::ApplyGroupGains() {
    // Send failures are ignored here; a sound whose command is not queued keeps its old gain.
    for (auto& sound : Sounds) SendGain(*sound);
}

int SoundBank::SetLoopPosition(int positionMs, int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    // A negative position counts as the top.
    sound->LoopMs = std::max(positionMs, 0);
    if (!sound->Channel.Clip) return 0;  // the feed reads LoopMs when it reaches the end
    MixCommand command;
    command.What = MixCommand::Kind::LoopFrame;
    command.Channel = &sound->Channel;
    // Milliseconds to mix-rate frames: 1500 ms at 48000 Hz is 72000, computed in 64 bits.
    command.Value = static_cast<int64_t>(sound->LoopMs) * MixRate / 1000;
    return Out.Send(command) ? 0 : -1;
}

void SoundBank::Fill(int maxBlocks) {
    for (auto& sound : Sounds) {
        for (auto& feed : sound->Feeds) {
            // A feed that is not producing returns at once from Fill.
            if (feed) feed->Fill(maxBlocks, sound->LoopMs);
        }
    }
}

}  // namespace kit::audio
