// The shipped music: each piece is long enough after its loop position and loops without a seam,
// so the jump from the last sample back to the loop position sounds like the music going on.
#ifdef HOSHI_LOOSE_DATA

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <string>
#include <vector>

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

struct Piece {
    const char* File;
    int LoopMs;  // as the game's music table sets it
};

}  // namespace

TEST(DataSet, MusicLoopsWithoutASeamAfterAtLeastFortySeconds) {
    const Piece pieces[] = {{"BGM/アクムノハジマリ.OGG", 8000}, {"BGM/悪魔ごっこ(仮).OGG", 24000}, {"BGM/忍びの森の武者修行.ogg", 0}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.File);
        Decoded d = Decode(std::string(HOSHI_LOOSE_DATA) + "/" + p.File);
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

#endif
