// The shipped music: each piece is long enough after its loop position and loops without a seam,
// so the jump from the last sample back to the loop position sounds like the music going on.
#if !defined(HOSHI_LOOSE_DATA)
#error "tests/data.cmake names the data set for these tests"
#endif

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "kit/audio/Mp3Decoder.h"
#include "kit/audio/OggDecoder.h"
#include "kit/audio/WavDecoder.h"
#include "kit/files/LooseFile.h"
#include "manifest/DataManifest.h"

namespace {

struct Decoded {
    long Rate = 0;
    std::vector<float> Left;  // the left channel is enough to hear a seam
};

Decoded Decode(const std::string& path) {
    Decoded d;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return d;
    d.Rate = ov_info(&file, -1)->rate;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0) break;
        d.Left.insert(d.Left.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return d;
}

// How far one sample may differ from the next in this stretch of music.
double TypicalStep(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from + 1; i < from + count; ++i) sum += std::abs(s[i] - s[i - 1]);
    return sum / double(count - 1);
}

// The largest sample of a sound as the kit decodes it for the mixer, 0..32768.
int KitPeak(const std::string& file) {
    const std::string path = std::string(HOSHI_LOOSE_DATA) + "/" + file;
    std::vector<int16_t> samples;
    if (Data::InFolder(file, Data::MusicFolder)) {
        auto ogg = kit::audio::OggDecoder::Open(kit::LooseFile::Open(path));
        if (!ogg) return -1;
        std::vector<int16_t> block(4096 * 2);
        while (size_t n = ogg->Read(block.data(), 4096)) samples.insert(samples.end(), block.begin(), block.begin() + long(n * 2));
    } else {
        auto stream = kit::LooseFile::Open(path);
        kit::audio::PcmClip clip;
        const bool mp3 = file.size() > 4 && file.substr(file.size() - 4) == ".mp3";
        std::string problem;
        if (!stream || !(mp3 ? kit::audio::DecodeMp3(*stream, 44100, clip, problem)
                             : kit::audio::DecodeWav(*stream, 44100, clip, problem)))
            return -1;
        samples = clip.Samples;
    }
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace

// At full volume the mixer adds music and effects; the loudest effect over the loudest moment of
// any music (a piece or a jingle, which may still be sounding) must stay at or below -1 dBFS.
TEST(DataSet, LoudestEffectOverLoudestMusicStaysBelowMinusOneDbfs) {
    int music = 0, effect = 0;
    std::vector<std::string> musicFiles(std::begin(Data::Jingles), std::end(Data::Jingles));
    for (const Data::MusicPiece& piece : Data::Music) musicFiles.push_back(piece.Path);
    for (const std::string& file : musicFiles) {
        const int peak = KitPeak(file);
        ASSERT_GT(peak, 0) << file;
        music = std::max(music, peak);
    }
    for (const char* file : Data::Effects) {
        const int peak = KitPeak(file);
        ASSERT_GT(peak, 0) << file;
        effect = std::max(effect, peak);
    }
    const double dbfs = 20.0 * std::log10((music + effect) / 32768.0);
    EXPECT_LE(dbfs, -1.0) << "music peak " << music << ", effect peak " << effect;
    // Neither may be made quiet to get there: both stay clearly audible.
    EXPECT_GE(music, 32768 / 4);
    EXPECT_GE(effect, 32768 / 5);
}

TEST(DataSet, MusicLoopsWithoutASeamAfterAtLeastFortySeconds) {
    // Each at the loop position the game's music table sets.
    for (const Data::MusicPiece& p : Data::Music) {
        SCOPED_TRACE(p.Path);
        Decoded d = Decode(std::string(HOSHI_LOOSE_DATA) + "/" + p.Path);
        ASSERT_GT(d.Rate, 0);
        size_t loop = size_t(int64_t(p.LoopMs) * d.Rate / 1000);
        ASSERT_GT(d.Left.size(), loop);
        EXPECT_GE(double(d.Left.size() - loop) / double(d.Rate), 40.0);

        // Splice the end onto the loop position and compare the step across the splice with the
        // steps around it: a cut note or a missing echo tail makes a click many times larger.
        const size_t around = 256;
        std::vector<float> spliced(d.Left.end() - long(around), d.Left.end());
        spliced.insert(spliced.end(), d.Left.begin() + long(loop), d.Left.begin() + long(loop + around));
        double step = std::abs(spliced[around] - spliced[around - 1]);
        double typical = std::max(TypicalStep(spliced, 0, around), TypicalStep(spliced, around, around));
        EXPECT_LE(step, 4.0 * typical + 0.002) << "step " << step << " typical " << typical;
        // The end is not silence: the piece plays right up to its last sample.
        EXPECT_GT(TypicalStep(d.Left, d.Left.size() - 4096, 4096), 1e-4);
    }
}
