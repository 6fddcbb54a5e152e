// Checks a run's mixed output against the sources it should contain, decoded here on their own
// (vorbisfile for OGG, a plain reader for 16-bit WAV), not through the kit.
//
//   sound_check length SOURCE                         prints the source's length in seconds
//   sound_check match OUT.wav AT SOURCE FROM SECONDS  correlates OUT from AT with SOURCE from
//                                                     FROM; exit 0 when they match
//   sound_check onset A.wav B.wav                     prints the first game frame (1/60 s) in
//                                                     which A and B differ
//   sound_check peak OUT.wav [LESS.wav]               prints the largest sample of OUT (of OUT
//                                                     minus LESS, sample by sample, when given)
//                                                     in dBFS and the samples at full scale;
//                                                     exit 0 when it stays at or below -1 dBFS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Audio {
    int Rate = 0;
    std::vector<float> Mono;     // left and right averaged, -1..1
    std::vector<int16_t> Pcm;    // the samples of every channel as written (WAV only)
};

bool ReadWav(const std::string& path, Audio& audio) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        const char* body = &bytes[at + 8];
        const size_t available = std::min<size_t>(size, bytes.size() - at - 8);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
            uint16_t c, b;
            uint32_t r;
            std::memcpy(&c, body + 2, 2);
            std::memcpy(&r, body + 4, 4);
            std::memcpy(&b, body + 14, 2);
            channels = c, audio.Rate = static_cast<int>(r), bits = b;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && channels > 0 && bits == 16) {
            const size_t frames = available / (2 * channels);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    int16_t s;
                    std::memcpy(&s, body + (f * channels + c) * 2, 2);
                    audio.Pcm.push_back(s);
                    sum += s / 32768.0f;
                }
                audio.Mono.push_back(sum / channels);
            }
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

bool ReadOgg(const std::string& path, Audio& audio) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    audio.Rate = static_cast<int>(ov_info(&file, -1)->rate);
    const int channels = ov_info(&file, -1)->channels;
    float** pcm = nullptr;
    int section = 0;
    long got;
    while ((got = ov_read_float(&file, &pcm, 4096, &section)) > 0)
        for (long i = 0; i < got; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            audio.Mono.push_back(sum / channels);
        }
    ov_clear(&file);
    return true;
}

bool Read(const std::string& path, Audio& audio) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".ogg") == 0 ? ReadOgg(path, audio)
                                                                               : ReadWav(path, audio);
}

// The source's value at a time in seconds, by straight-line interpolation.
float At(const Audio& a, double seconds) {
    const double position = seconds * a.Rate;
    const auto i = static_cast<size_t>(position);
    if (position < 0 || i + 1 >= a.Mono.size()) return 0.0f;
    const double t = position - i;
    return static_cast<float>(a.Mono[i] * (1 - t) + a.Mono[i + 1] * t);
}

// Normalised correlation of out from `at` with source from `from`, over `seconds`, best of a few
// samples of lag either way (the mixer converts the rate with its own filter).
double Correlate(const Audio& out, double at, const Audio& source, double from, double seconds) {
    double best = -1;
    for (int lag = -3; lag <= 3; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        const int count = static_cast<int>(seconds * out.Rate);
        for (int n = 0; n < count; ++n) {
            const double t = static_cast<double>(n + lag) / out.Rate;
            const double x = At(out, at + t), y = At(source, from + static_cast<double>(n) / out.Rate);
            xy += x * y, xx += x * x, yy += y * y;
        }
        if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

// Clipping shows as samples pinned at the ends of the 16-bit range.
int Peak(const Audio& out, const Audio* less) {
    int peak = 0;
    size_t full = 0;
    for (size_t i = 0; i < out.Pcm.size(); ++i) {
        const int s = out.Pcm[i] - (less && i < less->Pcm.size() ? less->Pcm[i] : 0);
        peak = std::max(peak, std::abs(s));
        if (s >= 32767 || s <= -32768) ++full;
    }
    const double dbfs = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
    std::printf("peak %.2f dBFS, %zu samples at full scale\n", dbfs, full);
    return dbfs <= -1.0 && full == 0 ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: sound_check length SOURCE | match OUT.wav AT SOURCE FROM SECONDS | onset A.wav B.wav | "
                 "peak OUT.wav [LESS.wav]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string verb = argv[1];
    Audio a, b;
    if (verb == "length" && argc == 3) {
        if (!Read(argv[2], a)) return std::fprintf(stderr, "cannot read %s\n", argv[2]), 2;
        std::printf("%.3f\n", static_cast<double>(a.Mono.size()) / a.Rate);
        return 0;
    }
    if (verb == "match" && argc == 7) {
        if (!Read(argv[2], a) || !Read(argv[4], b)) return std::fprintf(stderr, "cannot read the sounds\n"), 2;
        const double c = Correlate(a, std::atof(argv[3]), b, std::atof(argv[5]), std::atof(argv[6]));
        std::printf("correlation %.4f\n", c);
        return c > 0.9 ? 0 : 1;
    }
    if (verb == "onset" && argc == 4) {
        if (!Read(argv[2], a) || !Read(argv[3], b)) return std::fprintf(stderr, "cannot read the sounds\n"), 2;
        const size_t n = std::min(a.Mono.size(), b.Mono.size());
        for (size_t i = 0; i < n; ++i)
            if (std::fabs(a.Mono[i] - b.Mono[i]) > 1e-3f) return std::printf("%zu\n", i * 60 / a.Rate), 0;
        std::printf("none\n");
        return 1;
    }
    if (verb == "peak" && (argc == 3 || argc == 4)) {
        if (!ReadWav(argv[2], a) || (argc == 4 && !ReadWav(argv[3], b)))
            return std::fprintf(stderr, "cannot read the sounds\n"), 2;
        return Peak(a, argc == 4 ? &b : nullptr);
    }
    return Usage();
}
