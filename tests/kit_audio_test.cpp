// The kit's sound: decoding, voices, looping, volume and the mix, driven the way the headless
// driver drives it (MixInto on the game thread, no device).
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "TestKit.h"
#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/KitHeadless.h"
#include "kit/audio/Audio.h"
#include "kit/audio/Mixer.h"
#include "kit/audio/SoundBank.h"

namespace {

// The mix rate the tests assume; IndexWav writes at this rate, so its frames reach the mix with no
// rate conversion and output frame i can be compared with source frame i exactly.
constexpr int Rate = 48000;
using std::numbers::pi;

using Bytes = std::vector<uint8_t>;

// Appends the low `bytes` bytes of value, least significant first, as the WAVE header fields are
// stored; e.g. PutLe(out, 0x1234, 2) appends 0x34 then 0x12.
void PutLe(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// How a WAVE file stores its samples: the format tag (1 integer PCM, 3 float, 2 ADPCM, ...), the
// bits of a sample and whether the header is the extensible one.
struct WavKind {
    int Tag = 1;
    int Bits = 16;
    bool Extensible = false;
};

// Encodes one sample in the given kind: tag 3 stores sample / 32768 as the bits of a 32-bit float
// whatever Bits says, 8-bit stores the unsigned byte, and wider integer kinds keep the 16-bit
// value in their top bits.
void PutSample(Bytes& data, int sample, const WavKind& kind) {
    if (kind.Tag == 3) {
        const float value = static_cast<float>(sample) / 32768.0f;
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        PutLe(data, bits, 4);
    } else if (kind.Bits == 8) {
        // 8-bit WAVE samples are unsigned, so the offset of 128 maps -128..127 onto 0..255.
        data.push_back(static_cast<uint8_t>(sample + 128));
    } else if (kind.Bits < 16) {
        // A kind we do not read (4-bit ADPCM): only its header matters.
        data.push_back(static_cast<uint8_t>(sample));
    } else {
        // The shift puts the 16-bit value in the top bits; e.g. 1000 at 24 bits becomes 1000 << 8
        // = 256000 written in 3 bytes. A negative sample keeps its two's complement pattern in the
        // written low bytes.
        PutLe(data, static_cast<uint32_t>(sample) << (kind.Bits - 16), kind.Bits / 8);
    }
}

void PutText(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

// A WAVE file of any kind; samples are interleaved, 8-bit ones in -128..127, all others on the
// 16-bit scale (wider kinds get the same sound with low bits zero).
Bytes WavOfKind(int channels, int rate, const WavKind& kind, const std::vector<int>& samples) {
    // The samples are encoded first because the RIFF size and the data chunk size both depend on
    // data.size().
    Bytes data;
    for (int s : samples) PutSample(data, s, kind);
    const uint32_t formatBytes = kind.Extensible ? 40 : 16;
    Bytes out;
    PutText(out, "RIFF");
    // The RIFF size counts everything after its own field: "WAVE" (4) + "fmt " and its size (8) +
    // the format body + "data" and its size (8); e.g. a plain header with 4000 data bytes gives 20
    // + 16 + 4000 = 4036.
    PutLe(out, static_cast<uint32_t>(20 + formatBytes + data.size()), 4);
    PutText(out, "WAVEfmt ");
    PutLe(out, formatBytes, 4);
    // An extensible header writes 0xFFFE in the tag field and carries the real tag in the
    // extension further down.
    PutLe(out, kind.Extensible ? 0xFFFE : static_cast<uint32_t>(kind.Tag), 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    // Byte rate and block align follow from Bits; e.g. stereo 16-bit at 48000 gives 192000 bytes a
    // second and 4 bytes a frame.
    PutLe(out, static_cast<uint32_t>(rate * channels * kind.Bits / 8), 4);
    PutLe(out, static_cast<uint32_t>(channels * kind.Bits / 8), 2);
    PutLe(out, static_cast<uint32_t>(kind.Bits), 2);
    if (kind.Extensible) {
        // Extension size 22: valid bits (2) + channel mask (4) + tag (2) + the 14 fixed bytes
        // below, so 16 + 2 + 22 gives the 40 of formatBytes.
        PutLe(out, 22, 2);
        PutLe(out, static_cast<uint32_t>(kind.Bits), 2);
        PutLe(out, channels == 2 ? 3 : 4, 4);
        PutLe(out, static_cast<uint32_t>(kind.Tag), 2);
        for (uint8_t b : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
            out.push_back(b);
    }
    // The data chunk comes last, so with a plain header the samples start at byte 44;
    // BrokenFilesFailOrPlayWhatTheyHold relies on that offset and on the header field positions.
    PutText(out, "data");
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A PCM WAVE file of 8 or 16 bits.
Bytes WavBytes(int channels, int rate, int bits, const std::vector<int>& samples) {
    return WavOfKind(channels, rate, {1, bits, false}, samples);
}

// Stereo at the mix rate whose frame i holds i + 1 on the left and -(i + 1) on the right, so
// every output frame tells exactly which source frame it came from.
Bytes IndexWav(int frames, int scale = 1) {
    // scale multiplies every value; e.g. scale 30 makes frame 999 hold 30000, the full-gain value
    // the volume tests expect.
    std::vector<int> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back((i + 1) * scale);
        samples.push_back(-(i + 1) * scale);
    }
    return WavBytes(2, Rate, 16, samples);
}

// One Ogg Vorbis stream; streams of different serial numbers put one after another make a chain.
Bytes EncodeOgg(const std::vector<float>& left, const std::vector<float>& right, int rate, int serial = 1) {
    // Encodes two equal-length channels at VBR quality 0.3 under the given serial number,
    // returning the pages in the order they were produced.
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 2, rate, 0.3f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    Bytes out;
    ogg_page page;
    auto appendPage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) appendPage();
    size_t at = 0;
    for (;;) {
        // at only grows by n, which never exceeds what is left, so left.size() - at cannot wrap;
        // the right channel is read at the same offsets.
        const size_t n = std::min<size_t>(1024, left.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(left.begin() + at, left.begin() + at + n, buffer[0]);
            std::copy(right.begin() + at, right.begin() + at + n, buffer[1]);
        }
        // On the last pass n is 0, and writing zero frames marks the end of input, so blockout
        // hands out the final partial block.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        at += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) appendPage();
            }
        }
        // The loop ends only after the zero-length write has been drained into pages.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) appendPage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Mono 64 kbit/s MP3 of 16-bit samples; the one buffer is passed for both channel arguments.
Bytes EncodeMp3(const std::vector<short>& mono, int rate) {
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_init_params(lame);
    // Sized at 1.25 times the samples plus 7200 bytes; e.g. 22050 samples give 27562 + 7200 =
    // 34762 bytes.
    Bytes out(mono.size() * 5 / 4 + 7200);
    int size = lame_encode_buffer(lame, mono.data(), mono.data(), static_cast<int>(mono.size()), out.data(),
                                  static_cast<int>(out.size()));
    // The flush appends the last frames after the encoded ones, into the space still left.
    size += lame_encode_flush(lame, out.data() + size, static_cast<int>(out.size()) - size);
    out.resize(static_cast<size_t>(size));
    // The tag frame at the start carries the encoder delay, so the decoder can drop it.
    Bytes tag(4096);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    // The tag frame replaces the leading bytes of the stream, and only when it is non-empty and no
    // larger than the stream.
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    lame_close(lame);
    return out;
}

// A sine on the -1..1 float scale; e.g. Tone(440, 0.5, 48000, 48000) is one second peaking at 0.5,
// which TwoLevelMusic measures against 32768 * 0.5 = 16384 in the mix.
std::vector<float> Tone(double hz, double amplitude, int rate, int frames) {
    std::vector<float> wave(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) wave[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(2 * pi * hz * i / rate));
    return wave;
}

// Interleaved stereo output of the mixer.
struct Mixed {
    // Left and right alternate, so frame f sits at indices 2f and 2f + 1.
    std::vector<int16_t> Samples;
    size_t Frames() const { return Samples.size() / 2; }
    int Left(size_t frame) const { return Samples[frame * 2]; }
    int Right(size_t frame) const { return Samples[frame * 2 + 1]; }
    // One past the last frame that is not silent.
    size_t SoundingLength() const {
        // Scans back from the end; e.g. 1000 sounding frames followed by 500 zero frames give
        // 1000, and all-silent output gives 0.
        for (size_t i = Frames(); i > 0; --i) {
            if (Left(i - 1) != 0 || Right(i - 1) != 0) return i;
        }
        return 0;
    }
    // RMS of the left channel over [from, to); to must exceed from. A sine of peak A gives about A
    // / sqrt(2), which the tests compare against.
    double Rms(size_t from, size_t to) const {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(Left(i)) * Left(i);
        return std::sqrt(sum / double(to - from));
    }
    // Upward zero crossings of the left channel per second.
    double Frequency(size_t from, size_t to) const {
        // Counts negative-to-non-negative steps and scales them to a second; e.g. 250 crossings
        // over 12000 frames give 250 * 48000 / 12000 = 1000 Hz.
        int crossings = 0;
        for (size_t i = from + 1; i < to; ++i) crossings += Left(i - 1) < 0 && Left(i) >= 0;
        return crossings * double(Rate) / double(to - from);
    }
};

class KitAudioTest : public ::testing::Test {
protected:
    // A clean sound side for each test: no sound of an earlier test still sounds or is cached.
    void SetUp() override {
        // Shutting down before the init drops any voices and cached loads an earlier test left;
        // tests also call Shutdown mid-test before loading the same file name again.
        kit::audio::Shutdown();
        kit::audio::InitWithoutDevice();
        // Each test writes its sound files into its own directory, removed in TearDown.
        Dir = MakeTempDir("kit-audio");
    }
    void TearDown() override {
        kit::audio::Shutdown();
        std::filesystem::remove_all(Dir);
    }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = Dir + "/" + name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the kit reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Writes the bytes and loads them through the kit's C entry point, giving the handle or -1;
    // sounds loaded this way are heard under the effects share.
    int Load(const std::string& name, const Bytes& bytes) { return KitLoadSound(Write(name, bytes).c_str(), 3, -1); }

    // As the headless driver does it: a pump and one frame's share of the mix per frame.
    Mixed Mix(size_t frames) {
        Mixed out;
        out.Samples.resize(frames * 2);
        for (size_t done = 0; done < frames;) {
            // Rate / 60 = 800 frames per step, one 60 Hz frame's share; e.g. Mix(1500) pumps and
            // mixes 800 frames, then 700.
            const size_t n = std::min<size_t>(Rate / 60, frames - done);
            kit::audio::Pump();
            kit::audio::MixInto(out.Samples.data() + done * 2, static_cast<int>(n));
            done += n;
        }
        return out;
    }

    std::string Dir;
};

TEST_F(KitAudioTest, MixRateIsTheKitRate) {
    EXPECT_EQ(kit::audio::MixRate(), Rate);
    EXPECT_EQ(KitMixRate(), Rate);
}

TEST_F(KitAudioTest, PlayOnceGivesEverySampleOnceThenSilence) {
    const int sound = Load("index.wav", IndexWav(1000));
    ASSERT_GE(sound, 0);
    // Play type 1 plays once; with the default volume output frame i must equal source frame i
    // exactly, with no gain or resampling.
    ASSERT_EQ(KitPlaySound(sound, 1, 1), 0);
    const Mixed out = Mix(1500);
    for (size_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(out.Left(i), int(i) + 1) << i;
        ASSERT_EQ(out.Right(i), -(int(i) + 1)) << i;
    }
    EXPECT_EQ(out.SoundingLength(), 1000u);
}

TEST_F(KitAudioTest, LoopContinuesFromTheLoopPosition) {
    struct Case {
        int PositionMs;
        // Positions are in milliseconds at 48 frames each; e.g. 10 ms is frame 480, and 20 ms
        // leaves 1000 - 960 = 40 frames per pass.
        int ResumeFrame;  // where each pass after the first starts
    };
    const Case cases[] = {
        {0, 0},
        {10, 480},
        {20, 960},    // a forty-frame loop at the very end
        {5000, 0},    // beyond the end: from the top
        {-20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PositionMs);
        // Shutdown drops the cached loop.wav, so the loop position set in an earlier case does not
        // carry over.
        kit::audio::Shutdown();
        const int sound = Load("loop.wav", IndexWav(1000));
        KitSetSoundLoopPosition(c.PositionMs, sound);
        KitPlaySound(sound, 3, 1);
        const Mixed out = Mix(3500);
        const size_t pass = 1000 - static_cast<size_t>(c.ResumeFrame);
        for (size_t i = 0; i < out.Frames(); ++i) {
            // The first 1000 frames play straight through; after that each pass repeats `pass`
            // frames from ResumeFrame; e.g. with 480, pass is 520 and output frame 1600 comes from
            // 480 + 600 % 520 = 560, so Left is 561.
            const size_t source = i < 1000 ? i : c.ResumeFrame + (i - 1000) % pass;
            ASSERT_EQ(out.Left(i), int(source) + 1) << "output frame " << i;
        }
    }
}

TEST_F(KitAudioTest, EachPlayTakesTheNextOfThreeVoices) {
    const int sound = Load("voices.wav", IndexWav(2000));
    KitPlaySound(sound, 1, 1);
    Mix(100);
    KitPlaySound(sound, 1, 1);
    Mix(100);
    KitPlaySound(sound, 1, 1);
    // After two 100-frame mixes the first voice is at frame 200 and the second at 100, when the
    // third starts at 0.
    const Mixed three = Mix(10);
    // Voices at source frames 200+k, 100+k and k.
    EXPECT_EQ(three.Left(0), 201 + 101 + 1);
    // The fourth play restarts the first voice instead of adding a fourth.
    KitPlaySound(sound, 1, 1);
    const Mixed restarted = Mix(10);
    // After 10 more frames the second and third voices are at 110 and 10, and the restarted first
    // voice begins again at 0, giving (1 + k) + (111 + k) + (11 + k).
    for (int k = 0; k < 10; ++k) EXPECT_EQ(restarted.Left(size_t(k)), (1 + k) + (111 + k) + (11 + k)) << k;
}

TEST_F(KitAudioTest, StopSilencesEveryVoiceAndLaterPlaysStillWork) {
    const int sound = Load("stop.wav", IndexWav(2000));
    for (int i = 0; i < 3; ++i) {
        // Type 3 loops, so without the stop these voices would still sound after 3000 frames.
        KitPlaySound(sound, 3, 1);
        Mix(50);
    }
    EXPECT_EQ(KitStopSound(sound), 0);
    EXPECT_EQ(Mix(3000).SoundingLength(), 0u);
    KitPlaySound(sound, 1, 1);
    const Mixed again = Mix(10);
    // A play after the stop begins at source frame 0 again.
    EXPECT_EQ(again.Left(0), 1);
    EXPECT_EQ(again.Left(9), 10);
}

TEST_F(KitAudioTest, VolumeIsLogarithmicFromSilentToUnchanged) {
    // Scale 30 lets frame 999 reach 30000, so gains can be read from the level with the 1.5
    // tolerance covering rounding.
    const int sound = Load("volume.wav", IndexWav(1000, 30));
    struct Case {
        int Volume;
        double Gain;
    };
    const Case cases[] = {
        {255, 1.0},
        {300, 1.0},
        {0, 0.0},
        {-5, 0.0},
        {204, std::pow(10.0, -10.0 / 20)},  // 51 steps of 50/255 dB
        {1, std::pow(10.0, -254.0 * 50 / 255 / 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Volume);
        EXPECT_EQ(KitSetSoundVolume(c.Volume, sound), 0);
        KitPlaySound(sound, 1, 1);
        const Mixed out = Mix(1000);
        for (size_t i = 0; i < 1000; ++i) {
            const double expected = (double(i) + 1) * 30 * c.Gain;
            ASSERT_NEAR(out.Left(i), expected, 1.5) << i;
            ASSERT_NEAR(out.Right(i), -expected, 1.5) << i;
        }
        if (c.Gain == 1.0) {
            EXPECT_EQ(out.Left(999), 30000);
        }
        if (c.Gain == 0.0) {
            EXPECT_EQ(out.SoundingLength(), 0u);
        }
    }
    // Equal steps in volume are equal ratios of gain.
    for (int v = 2; v <= 255; ++v) {
        const double ratio = double(kit::audio::GainForVolume(v)) / kit::audio::GainForVolume(v - 1);
        // Each step multiplies the gain by 10^(50 / 255 / 20), about 1.0228.
        ASSERT_NEAR(ratio, std::pow(10.0, 50.0 / 255 / 20), 0.01) << v;
    }
}

TEST_F(KitAudioTest, VolumeChangesVoicesThatAlreadySound) {
    const int sound = Load("fade.wav", IndexWav(1000));
    KitPlaySound(sound, 3, 1);
    Mix(100);
    // The new volume reaches the looping voice while it plays; the 500 frames after it must be
    // silent.
    KitSetSoundVolume(0, sound);
    EXPECT_EQ(Mix(500).SoundingLength(), 0u);
}

// The options screen changes the effects' share while they sound: the change is heard at once,
// on top of each sound's own volume, which it never forgets.
TEST_F(KitAudioTest, TheEffectsShareChangesVoicesThatAlreadySound) {
    const int sound = Load("effect.wav", IndexWav(1000, 30));
    KitSetSoundVolume(204, sound);  // -10 dB of its own
    KitPlaySound(sound, 3, 1);
    Mix(100);
    // The first argument is the music share and the second the effects share; effects at 0 silence
    // this sound without touching its own volume.
    KitSetGroupVolumes(100, 0);
    EXPECT_EQ(Mix(500).SoundingLength(), 0u);
    KitSetGroupVolumes(100, 100);
    const Mixed out = Mix(2000);
    int loudest = 0;
    for (size_t i = 0; i < out.Frames(); ++i) loudest = std::max(loudest, out.Left(i));
    // Back at full share the level returns to its own -10 dB: 30000 * 0.316 is about 9487, within
    // 30.
    EXPECT_NEAR(loudest, 30000 * std::pow(10.0, -10.0 / 20), 30.0) << "its own volume, not full";
}

// Each sound takes the share of the group its load names, and only that one.
TEST_F(KitAudioTest, ASoundTakesTheShareOfTheGroupItsLoadNames) {
    // Only this sound is loaded into the music group; the one from Load takes the effects share.
    const int music = KitLoadSound(Write("tune.wav", IndexWav(1000)).c_str(), 3, -1, KitSoundGroup::Music);
    const int effect = Load("click.wav", IndexWav(1000));
    struct Case {
        int MusicShare, EffectsShare;
        bool MusicHeard, EffectHeard;
    };
    // Each case silences one group and checks that only the other group's sound is heard; the
    // shares are set back to 100 afterwards.
    for (const Case& c : {Case{0, 100, false, true}, Case{100, 0, true, false}}) {
        KitSetGroupVolumes(c.MusicShare, c.EffectsShare);
        KitPlaySound(music, 1, 1);
        EXPECT_EQ(Mix(1500).SoundingLength() > 0, c.MusicHeard) << c.MusicShare << " for the music";
        KitPlaySound(effect, 1, 1);
        EXPECT_EQ(Mix(1500).SoundingLength() > 0, c.EffectHeard) << c.EffectsShare << " for the effects";
    }
    KitSetGroupVolumes(100, 100);
}

TEST_F(KitAudioTest, LoudVoicesClipInsteadOfWrapping) {
    std::vector<int> samples;
    for (int i = 0; i < 100; ++i) {
        samples.push_back(30000);
        samples.push_back(-30000);
    }
    const int sound = Load("loud.wav", WavBytes(2, Rate, 16, samples));
    KitPlaySound(sound, 1, 1);
    KitPlaySound(sound, 1, 1);
    // Two voices of +-30000 sum to +-60000, which must stop at the 16-bit limits instead of
    // wrapping to the opposite sign.
    const Mixed out = Mix(100);
    EXPECT_EQ(out.Left(50), 32767);
    EXPECT_EQ(out.Right(50), -32768);
}

TEST_F(KitAudioTest, WavOfEveryCommonKindAndLayoutIsConvertedToTheMixRate) {
    struct Case {
        int Channels;
        int SourceRate;
        WavKind Kind;
    };
    const Case cases[] = {
        {1, 22050, {1, 8}},        {2, 44100, {1, 16}},       {1, 8000, {1, 16}},
        {2, 96000, {1, 8}},        {1, Rate, {1, 16}},        {1, 22050, {1, 24}},
        {2, 44100, {1, 32}},       {1, Rate, {3, 32}},        {2, 44100, {1, 24, true}},
        {1, 32000, {3, 32, true}}, {2, Rate, {1, 16, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Channels << " ch " << c.SourceRate << " Hz, format "
                                        << c.Kind.Tag << ", " << c.Kind.Bits << " bit"
                                        << (c.Kind.Extensible ? ", extensible" : ""));
        // Shutdown drops the cached tone.wav so each case loads its own file under the same name.
        kit::audio::Shutdown();
        const bool byte = c.Kind.Bits == 8;
        // The 8-bit amplitude of 100 stays within the -128..127 range; other kinds get 16000 on
        // the 16-bit scale.
        const double amplitude = byte ? 100 : 16000;
        // A quarter second at any source rate; e.g. 22050 / 4 = 5512 frames, which must become
        // about 12000 mix frames.
        const int frames = c.SourceRate / 4;
        std::vector<int> samples;
        for (int i = 0; i < frames; ++i) {
            const int s = int(std::lround(amplitude * std::sin(2 * pi * 1000 * i / c.SourceRate)));
            samples.push_back(s);
            if (c.Channels == 2) samples.push_back(-s);
        }
        const int sound = Load("tone.wav", WavOfKind(c.Channels, c.SourceRate, c.Kind, samples));
        ASSERT_GE(sound, 0);
        KitPlaySound(sound, 1, 1);
        const Mixed out = Mix(Rate / 2);
        EXPECT_NEAR(double(out.SoundingLength()), Rate / 4, 8);
        EXPECT_NEAR(out.Frequency(0, Rate / 4), 1000, 10);
        // 8-bit samples are widened by 256, so 100 reaches 25600 and an RMS near 18102.
        const double fullScale = byte ? amplitude * 256 : amplitude;
        EXPECT_NEAR(out.Rms(0, Rate / 4), fullScale / std::sqrt(2.0), fullScale * 0.05);
        for (size_t i = 0; i < size_t(Rate / 4); i += 97) {
            // Every 97th frame is checked: stereo sources carry the negated left channel on the
            // right, and mono sources must come out equal on both sides.
            ASSERT_NEAR(out.Right(i), c.Channels == 2 ? -out.Left(i) : out.Left(i), 1) << i;
        }
    }
}

TEST_F(KitAudioTest, AWavOfAKindWeDoNotReadIsNamedInOneWarningLine) {
    const std::vector<int> samples(400, 3);
    struct Case {
        const char* Name;
        WavKind Kind;
    };
    const Case cases[] = {{"adpcm.wav", {2, 4}}, {"double.wav", {3, 64}}, {"alaw.wav", {6, 8, true}}};
    // Log output is set to 1 for the captures below and back to 0 after the loop.
    KitSetLogOutput(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write(c.Name, WavOfKind(1, 22050, c.Kind, samples));
        testing::internal::CaptureStderr();
        EXPECT_EQ(KitLoadSound(path.c_str(), 1, -1), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        // Exactly one line per refused file, and it must name the path and the format tag.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(path + ": unsupported WAVE format " + std::to_string(c.Kind.Tag)),
                  std::string::npos) << said;
    }
    KitSetLogOutput(0);
}

TEST_F(KitAudioTest, LoadingAgainGivesTheSameHandleButAFailureIsNotKept) {
    const std::string a = Write("a.wav", IndexWav(10));
    const std::string b = Write("b.wav", IndexWav(10));
    const int first = KitLoadSound(a.c_str(), 3, -1);
    EXPECT_GE(first, 0);
    // Loading the same path again returns the handle of the first load.
    EXPECT_EQ(KitLoadSound(a.c_str(), 3, -1), first);
    EXPECT_NE(KitLoadSound(b.c_str(), 3, -1), first);

    const std::string late = Dir + "/late.wav";
    // A failed load is not remembered: once the file exists the same path loads.
    EXPECT_EQ(KitLoadSound(late.c_str(), 3, -1), -1);
    Write("late.wav", IndexWav(10));
    EXPECT_GE(KitLoadSound(late.c_str(), 3, -1), 0);
}

TEST_F(KitAudioTest, UnknownHandlesAndPlayTypesDoNothing) {
    const int sound = Load("known.wav", IndexWav(100));
    // -1, one past the only loaded handle, and a large value are all unknown here.
    for (int handle : {-1, sound + 1, 1 << 20}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(KitPlaySound(handle, 1, 1), -1);
        EXPECT_EQ(KitStopSound(handle), -1);
        EXPECT_EQ(KitSetSoundVolume(255, handle), -1);
        EXPECT_EQ(KitSetSoundLoopPosition(0, handle), -1);
    }
    // Only play types 1 and 3 are accepted; 0, 2 and 4 return -1 and start nothing.
    for (int type : {0, 2, 4}) EXPECT_EQ(KitPlaySound(sound, type, 1), -1) << type;
    EXPECT_EQ(Mix(200).SoundingLength(), 0u);
}

TEST_F(KitAudioTest, BrokenFilesFailOrPlayWhatTheyHold) {
    const Bytes wav = IndexWav(1000);
    // The first 36 bytes end after the fmt chunk, before the data chunk's header.
    Bytes noData(wav.begin(), wav.begin() + 36);
    Bytes zeroRate = wav;
    // Bytes 24..27 hold the sample rate.
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    Bytes wideSamples = wav;
    // Byte 34 is the bits-per-sample field, so the 16-bit data is read as 24-bit.
    wideSamples[34] = 24;
    Bytes hugeChunk = wav;
    // Bytes 16..19 hold the fmt chunk's size.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;  // fmt chunk past the end
    const std::string text(600, 'x');

    const std::vector<float> tone = Tone(440, 0.5, Rate, Rate);
    const Bytes ogg = EncodeOgg(tone, tone, Rate);
    std::vector<short> pcm(22050);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = short(10000 * std::sin(2 * pi * 1000 * double(i) / 44100));
    const Bytes mp3 = EncodeMp3(pcm, 44100);
    // cut keeps the leading share of the bytes; flip XORs every 7th byte from the first third on
    // with 0x5A, leaving the first third as it was.
    auto cut = [](const Bytes& bytes, double share) {
        return Bytes(bytes.begin(), bytes.begin() + long(double(bytes.size()) * share));
    };
    auto flip = [](Bytes bytes) {
        for (size_t i = bytes.size() / 3; i < bytes.size(); i += 7) bytes[i] ^= 0x5A;
        return bytes;
    };

    struct Case {
        std::string Name;
        Bytes Content;
        bool MayLoad;
    };
    const std::vector<Case> cases = {
        {"empty.wav", {}, false},
        {"text.wav", Bytes(text.begin(), text.end()), false},
        {"text.mp3", Bytes(text.begin(), text.end()), false},
        {"nodata.wav", noData, false},
        {"zerorate.wav", zeroRate, false},
        {"24bit.wav", wideSamples, true},
        {"hugechunk.wav", hugeChunk, false},
        {"halfdata.wav", cut(wav, 0.5), true},
        {"headonly.ogg", cut(ogg, 0.02), true},
        {"half.ogg", cut(ogg, 0.5), true},
        {"scrambled.ogg", flip(ogg), true},
        {"half.mp3", cut(mp3, 0.5), true},
        {"scrambled.mp3", flip(mp3), true},
        {"tiny.mp3", cut(mp3, 0.01), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int sound = Load(c.Name, c.Content);
        if (!c.MayLoad) {
            EXPECT_EQ(sound, -1);
            continue;
        }
        // Files that load must survive a looped and a single play over two seconds of mixing
        // without failing; their content is not checked.
        KitPlaySound(sound, 3, 1);
        KitPlaySound(sound, 1, 1);
        Mix(Rate * 2);
        KitStopSound(sound);
    }
    // A data chunk cut short keeps exactly the whole frames that are there.
    const int half = Load("halfdata2.wav", cut(wav, 0.5));
    KitPlaySound(half, 1, 1);
    // Half of the 4044-byte file is 2022 bytes; (2022 - 44) / 4 = 494 whole frames, so the half
    // frame that follows is dropped.
    EXPECT_EQ(Mix(1000).SoundingLength(), (wav.size() / 2 - 44) / 4);
}

// Music: loud for the first half second, then quiet, so the level tells where playback is.
struct TwoLevelMusic {
    static constexpr double Loud = 0.5;
    static constexpr double Quiet = 0.05;
    static Bytes Make(int rate) {
        std::vector<float> wave = Tone(440, Loud, rate, rate);
        // The second half is scaled by Quiet / Loud = 0.1.
        for (size_t i = size_t(rate / 2); i < wave.size(); ++i) wave[i] *= float(Quiet / Loud);
        return EncodeOgg(wave, wave, rate);
    }
    // Loud means above 80 % of a 0.5 sine's RMS, about 9268.
    static bool IsLoud(double rms) { return rms > 32768 * Loud / std::sqrt(2.0) * 0.8; }
    // Quiet means below 130 % of a 0.05 sine's RMS, about 1506, and above 100 so silence does not
    // count as quiet.
    static bool IsQuiet(double rms) { return rms < 32768 * Quiet / std::sqrt(2.0) * 1.3 && rms > 100; }
};

TEST_F(KitAudioTest, StreamedMusicPlaysOnceOrLoopsFromItsLoopPosition) {
    for (int rate : {Rate, 44100}) {
        SCOPED_TRACE(rate);
        kit::audio::Shutdown();
        const Bytes ogg = TwoLevelMusic::Make(rate);
        const int once = Load("once.ogg", ogg);
        ASSERT_GE(once, 0);
        KitPlaySound(once, 1, 1);
        const Mixed single = Mix(Rate * 2);
        EXPECT_NEAR(double(single.SoundingLength()), Rate, 4);
        // The 2000-frame margins keep each measurement clear of the start, the level change and
        // the end.
        EXPECT_TRUE(TwoLevelMusic::IsLoud(single.Rms(2000, Rate / 2 - 2000)));
        EXPECT_TRUE(TwoLevelMusic::IsQuiet(single.Rms(Rate / 2 + 2000, Rate - 2000)));
        EXPECT_NEAR(single.Frequency(2000, Rate / 2 - 2000), 440, 5);

        // Looping from 500 ms stays in the quiet half for ever after the first pass; looping
        // from the top comes back to the loud half.
        for (int loopMs : {500, 0}) {
            SCOPED_TRACE(loopMs);
            kit::audio::Shutdown();
            const int music = Load("music.ogg", ogg);
            KitSetSoundLoopPosition(loopMs, music);
            KitPlaySound(music, 3, 1);
            const Mixed out = Mix(Rate * 4);
            for (int pass = 1; pass < 4; ++pass) {
                // The first pass ends at Rate; later passes last Rate / 2 when looping from 500 ms
                // and Rate when looping from 0, so pass 2 starts at 72000 or 96000.
                const size_t start = size_t(Rate) + size_t(pass - 1) * (loopMs == 0 ? Rate : Rate / 2);
                if (start + Rate / 2 > out.Frames()) break;
                const double firstHalf = out.Rms(start + 2000, start + Rate / 2 - 2000);
                EXPECT_TRUE(loopMs == 0 ? TwoLevelMusic::IsLoud(firstHalf) : TwoLevelMusic::IsQuiet(firstHalf))
                    << "pass " << pass << " rms " << firstHalf;
            }
            // A looping stream never falls silent, so sound must reach the last mixed frame.
            EXPECT_EQ(out.SoundingLength(), out.Frames());
        }
    }
}

TEST_F(KitAudioTest, EachLinkOfAChainedStreamPlaysAtItsOwnRate) {
    // Half a second of 440 Hz in each link: at 48 kHz, then at 22.05 kHz.
    const std::vector<float> first = Tone(440, 0.5, Rate, Rate / 2);
    const std::vector<float> second = Tone(440, 0.5, 22050, 22050 / 2);
    // The two links carry the different serial numbers 1 and 2.
    Bytes chain = EncodeOgg(first, first, Rate, 1);
    const Bytes link = EncodeOgg(second, second, 22050, 2);
    chain.insert(chain.end(), link.begin(), link.end());
    const int music = Load("chain.ogg", chain);
    ASSERT_GE(music, 0);
    KitPlaySound(music, 1, 1);
    const Mixed out = Mix(Rate * 2);
    // 0.5 s of each link must give about one second of output, so the 22050 Hz link is stretched
    // to the mix rate.
    EXPECT_NEAR(double(out.SoundingLength()), Rate, 64);
    EXPECT_NEAR(out.Frequency(2000, Rate / 2 - 2000), 440, 5);
    EXPECT_NEAR(out.Frequency(Rate / 2 + 2000, Rate - 2000), 440, 5);
}

TEST_F(KitAudioTest, RestartingAStreamedVoiceStartsItAtOnceFromTheTop) {
    const Bytes ogg = TwoLevelMusic::Make(Rate);
    const int music = Load("restart.ogg", ogg);
    for (int i = 0; i < 3; ++i) KitPlaySound(music, 1, 1);
    const Mixed before = Mix(Rate * 9 / 10);  // every voice is in the quiet half
    // The three voices play in step, so dividing by 3 gives one voice's level.
    EXPECT_TRUE(TwoLevelMusic::IsQuiet(before.Rms(before.Frames() - 4000, before.Frames()) / 3));
    KitPlaySound(music, 1, 1);  // the first voice again
    const Mixed after = Mix(Rate * 2);
    // The restarted voice is loud from its very first frames.
    EXPECT_TRUE(TwoLevelMusic::IsLoud(after.Rms(0, 2000)));
    // The restarted voice plays its whole second to the end; the other two stop at 1 s.
    EXPECT_NEAR(double(after.SoundingLength()), Rate, 4);
}

TEST_F(KitAudioTest, StopAndReplayOfMusicGivesTheSameSoundEveryTime) {
    const Bytes ogg = TwoLevelMusic::Make(44100);
    const Bytes effect = IndexWav(3000, 3);
    // Each run starts from a Shutdown, loops the music from 250 ms, plays an effect, stops and
    // replays the music; two runs must give identical samples.
    auto run = [&] {
        kit::audio::Shutdown();
        const int music = Load("music.ogg", ogg);
        const int se = Load("se.wav", effect);
        KitSetSoundLoopPosition(250, music);
        KitPlaySound(music, 3, 1);
        Mixed all = Mix(Rate / 3);
        KitPlaySound(se, 1, 1);
        KitStopSound(music);
        KitPlaySound(music, 3, 1);
        const Mixed rest = Mix(Rate * 2);
        all.Samples.insert(all.Samples.end(), rest.Samples.begin(), rest.Samples.end());
        return all.Samples;
    };
    const std::vector<int16_t> first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(KitAudioTest, Mp3IsDecodedAndConverted) {
    std::vector<short> pcm(22050);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = short(12000 * std::sin(2 * pi * 1000 * double(i) / 44100));
    const int sound = Load("effect.mp3", EncodeMp3(pcm, 44100));
    ASSERT_GE(sound, 0);
    KitPlaySound(sound, 1, 1);
    const Mixed out = Mix(Rate);
    // 22050 samples at 44100 Hz are half a second, about 24000 mix frames; the window allows 3 %.
    EXPECT_NEAR(double(out.SoundingLength()), Rate / 2, Rate * 0.03);
    EXPECT_NEAR(out.Frequency(4000, Rate / 2 - 4000), 1000, 10);
    // A 12000 peak sine has an RMS of about 8485.
    EXPECT_NEAR(out.Rms(4000, Rate / 2 - 4000), 12000 / std::sqrt(2.0), 1500);
    // A mono source gives the same value on both sides.
    EXPECT_EQ(out.Left(10000), out.Right(10000));
}

// The device's callback mixes on its own thread while the game thread plays, stops and decodes
// ahead; afterwards both sides must still agree on what sounds.
TEST_F(KitAudioTest, MixerOnItsOwnThreadFollowsTheGameThread) {
    // Uses the mixer and sound bank directly: the thread below stands in for the device callback,
    // while this thread plays, stops and changes settings each frame.
    auto mixer = std::make_unique<kit::audio::Mixer>();
    kit::audio::SoundBank bank(*mixer, Rate);
    const int music = bank.Load(Write("music.ogg", TwoLevelMusic::Make(44100)), 3, kit::audio::SoundGroup::Music);
    const int effect = bank.Load(Write("effect.wav", IndexWav(800)), 3, kit::audio::SoundGroup::Effects);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<int16_t> out(512 * 2);
        while (!done.load()) {
            mixer->Mix(out.data(), 512);
            std::this_thread::yield();
        }
    });
    for (int frame = 0; frame < 240; ++frame) {
        switch (frame % 6) {
        // Frame % 6 rotates through six kinds of call; case 4 stops the music only when frame % 4
        // is also 0, i.e. at frames 4, 16, 28 and every 12th after.
        case 0: bank.Play(music, 3, 1); break;
        case 1: bank.Play(effect, 1, 1); break;
        case 2: bank.SetVolume(frame % 256, music); break;
        case 3: bank.SetLoopPosition(frame, music); break;
        case 4: if (frame % 4 == 0) bank.Stop(music); break;
        default: bank.Play(effect, 3, 1); break;
        }
        // Fill(8) decodes ahead on the game thread after each frame's calls.
        bank.Fill(8);
        std::this_thread::yield();
    }
    bank.Stop(music);
    bank.Stop(effect);
    done.store(true);
    audio.join();

    std::vector<int16_t> out(Rate * 2);
    mixer->Mix(out.data(), Rate);
    // After both sounds are stopped and the thread has joined, a whole second of mixing must be
    // silent.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
    bank.SetVolume(255, music);
    bank.Play(music, 1, 1);
    Mixed once;
    once.Samples.resize(size_t(Rate) * 3 * 2);
    // The bank is filled before each 800-frame mix, as a game frame would do.
    for (size_t at = 0; at < once.Frames(); at += 800) {
        bank.Fill(8);
        mixer->Mix(once.Samples.data() + at * 2, 800);
    }
    // The once-played music must run its full second and then stop.
    EXPECT_NEAR(double(once.SoundingLength()), Rate, 4);
}

TEST_F(KitAudioTest, WithoutAnAudioDeviceTheSoundSideStillWorksSilently) {
    // The dummy driver makes OpenDevice return false; loading and playing must still succeed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(kit::audio::OpenDevice());
    const int sound = Load("silent.wav", IndexWav(100));
    EXPECT_GE(sound, 0);
    EXPECT_EQ(KitPlaySound(sound, 1, 1), 0);
}

TEST_F(KitAudioTest, EveryLoadIsRecordedInTheLoadLog) {
    // The log is kept under the headless driver; selecting it is enough, the kit need not start.
    KitUseHeadless(KitHeadlessOptions{});
    const std::string path = Write("logged.wav", IndexWav(10));
    const std::string missing = Dir + "/missing.wav";
    // Entries made before this test are skipped by counting from `before`.
    const size_t before = KitHeadlessLoadLog().size();
    KitLoadSound(path.c_str(), 3, -1);
    KitLoadSound(missing.c_str(), 3, -1);
    KitLoadSound(path.c_str(), 3, -1);
    const auto& log = KitHeadlessLoadLog();
    ASSERT_EQ(log.size(), before + 3);
    EXPECT_EQ(log[before].Path, path);
    EXPECT_TRUE(log[before].Loaded);
    EXPECT_EQ(log[before + 1].Path, missing);
    EXPECT_FALSE(log[before + 1].Loaded);
    // A repeated load of a path already loaded is recorded as its own entry, marked loaded.
    EXPECT_TRUE(log[before + 2].Loaded);
}

}  // namespace
