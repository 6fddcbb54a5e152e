// Memory bounded by design for pictures and sounds: what a single file can make the kit hold is
// fixed by the kit, not by what the file claims. Each bound is tried at its edge and beyond in a
// child process, which prints the resident memory the load added at its peak.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/audio/WavDecoder.h"
#include "kit/video/PngCodec.h"

namespace {

// What the allocator itself holds beside a decode; AddressSanitizer's red zones and quarantine
// hold more.
#if defined(__SANITIZE_ADDRESS__)
constexpr double AllocatorSlackMiB = 48;
#else
constexpr double AllocatorSlackMiB = 16;
#endif

using Bytes = std::vector<uint8_t>;

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// Runs `load` in a child process; returns how far its peak resident memory rose above where the
// child started, in MiB, and whether `load` returned true.
std::pair<double, bool> PeakGrowthMiB(const std::function<bool()>& load) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, false};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const long before = StatusKb("VmRSS:");
        const bool loaded = load();
        const long report[2] = {StatusKb("VmHWM:") - before, loaded ? 1 : 0};
        const bool sent = write(pipeEnds[1], report, sizeof report) == sizeof report;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    long report[2] = {-1, 0};
    const bool got = read(pipeEnds[0], report, sizeof report) == sizeof report;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, false};
    return {static_cast<double>(report[0]) / 1024.0, report[1] != 0};
}

constexpr double BoundMiB(uint64_t bytes) { return static_cast<double>(bytes) / double(1 << 20); }

// ---- pictures

void PutBe32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBe32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// An 8-bit grey PNG of the given size, all black, whose pixel data holds `rows` rows at most: a
// picture whose header claims far more than its few bytes carry; `trailing` more zero bytes go
// into its compressed data after the picture.
Bytes BlackPng(uint32_t width, uint32_t height, uint32_t rows, size_t trailing = 0) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, width);
    PutBe32(header, height);
    for (uint8_t b : {8, 0, 0, 0, 0}) header.push_back(b);
    PutChunk(out, "IHDR", header);
    const std::vector<uint8_t> raw(static_cast<size_t>(width + 1) * std::min(rows, height) + trailing, 0);
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    Bytes data(packed);
    compress2(data.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), 9);
    data.resize(packed);
    PutChunk(out, "IDAT", data);
    PutChunk(out, "IEND", {});
    return out;
}

bool DecodesPicture(const Bytes& png) {
    SDL_Surface* surface = kit::DecodePng(png.data(), png.size());
    const bool decoded = surface != nullptr;
    SDL_FreeSurface(surface);
    return decoded;
}

TEST(MediaBounds, PicturesAboveTheAreaBoundAreRefusedFromTheirHeader) {
    const uint32_t side = 4096;
    ASSERT_EQ(uint64_t{side} * side, kit::MaxPictureArea);
    struct Case {
        const char* Name;
        uint32_t Width, Height, Rows;
        bool Decodes;
    };
    const Case cases[] = {
        {"at the bound", side, side, side, true},
        {"one row over", side, side + 1, side + 1, false},
        {"30000 x 30000 in a few bytes", 30000, 30000, 4, false},
        {"widest header libpng reads", 1000000, 1000000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes png = BlackPng(c.Width, c.Height, c.Rows);
        const auto [grown, decoded] = PeakGrowthMiB([&] { return DecodesPicture(png); });
        std::printf("picture %s (%u x %u, %zu bytes): %s, peak resident memory +%.1f MiB\n", c.Name,
                    c.Width, c.Height, png.size(), decoded ? "decoded" : "refused", grown);
        ASSERT_GE(grown, 0);
        EXPECT_EQ(decoded, c.Decodes);
        EXPECT_LT(grown, 2 * BoundMiB(kit::MaxPictureArea * 4) + AllocatorSlackMiB);
        if (!c.Decodes) {
            EXPECT_LT(grown, 16);
        }
    }
}

// 128 MB of zeros compressed after the picture's rows: 125 KB of file that libpng's sequential
// reader inflated to its end (a second and a half) before saying there was too much data.
TEST(MediaBounds, CompressedDataAfterThePictureIsNotInflated) {
    const Bytes png = BlackPng(16, 16, 16, size_t{128} << 20);
    const auto start = std::chrono::steady_clock::now();
    SDL_Surface* surface = kit::DecodePng(png.data(), png.size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("picture with %zu bytes of trailing compressed data: decoded in %.3f s\n", png.size(), seconds);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 16);
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[0], 0xFF000000u) << "opaque black";
    SDL_FreeSurface(surface);
    EXPECT_LT(seconds, 0.5);
}

// ---- sounds

// A WAVE file whose header says what it holds and whose data, zeros, is made as it is read, so
// the file itself takes no memory in the test.
class SyntheticWav : public kit::DataStream {
public:
    SyntheticWav(int channels, int rate, int bits, uint32_t claimedBytes, uint64_t realBytes)
        : Length(44 + static_cast<int64_t>(realBytes)) {
        auto put = [&](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) Header.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        auto text = [&](const char* t) { Header.insert(Header.end(), t, t + 4); };
        text("RIFF");
        put(36 + claimedBytes, 4);
        text("WAVE");
        text("fmt ");
        put(16, 4);
        put(1, 2);
        put(static_cast<uint32_t>(channels), 2);
        put(static_cast<uint32_t>(rate), 4);
        put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
        put(static_cast<uint32_t>(channels * bits / 8), 2);
        put(static_cast<uint32_t>(bits), 2);
        text("data");
        put(claimedBytes, 4);
    }
    size_t Read(void* dst, size_t n) override {
        const size_t count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), Length - Position));
        auto* out = static_cast<uint8_t*>(dst);
        for (size_t i = 0; i < count; ++i) {
            const int64_t at = Position + static_cast<int64_t>(i);
            out[i] = at < 44 ? Header[static_cast<size_t>(at)] : 0;
        }
        Position += static_cast<int64_t>(count);
        return count;
    }
    bool Seek(int64_t position) override {
        if (position < 0 || position > Length) return false;
        Position = position;
        return true;
    }
    int64_t Tell() const override { return Position; }
    int64_t Size() const override { return Length; }

private:
    Bytes Header;
    int64_t Length;
    int64_t Position = 0;
};

TEST(MediaBounds, SoundsAboveTheClipBoundAreRefusedBeforeTheyAreDecoded) {
    constexpr int MixRate = 48000;
    const uint64_t boundFrames = kit::audio::MaxClipBytes / 4;
    struct Case {
        const char* Name;
        int Channels, Rate, Bits;
        uint32_t Claimed;
        uint64_t Real;
        bool Decodes;
    };
    const Case cases[] = {
        {"stereo 16-bit just under the bound, rate one below the mix rate", 2, MixRate - 1, 16,
         static_cast<uint32_t>((boundFrames - 1000) * 4), (boundFrames - 1000) * 4, true},
        {"stereo 16-bit at the mix rate, one frame over", 2, MixRate, 16,
         static_cast<uint32_t>((boundFrames + 1) * 4), (boundFrames + 1) * 4, false},
        {"5 MB of 8-bit mono at 1000 Hz (960 MB at the mix rate)", 1, 1000, 8, 5000000, 5000000, false},
        {"8 channels of 16-bit at 384 kHz, 100 MB (two channels kept)", 8, 384000, 16, 100000000,
         100000000, true},
        {"data chunk claiming 4 GB in a 1 KB file", 2, MixRate, 16, 0xFFFFFFF0u, 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [grown, decoded] = PeakGrowthMiB([&] {
            SyntheticWav file(c.Channels, c.Rate, c.Bits, c.Claimed, c.Real);
            kit::audio::PcmClip clip;
            std::string problem;
            return kit::audio::DecodeWav(file, MixRate, clip, problem) &&
                   clip.Samples.size() * 2 <= kit::audio::MaxClipBytes;
        });
        std::printf("sound %s: %s, peak resident memory +%.1f MiB\n", c.Name,
                    decoded ? "decoded" : "refused", grown);
        ASSERT_GE(grown, 0);
        EXPECT_EQ(decoded, c.Decodes);
        EXPECT_LT(grown, 2 * BoundMiB(kit::audio::MaxClipBytes) + AllocatorSlackMiB);
        if (!c.Decodes) {
            EXPECT_LT(grown, 16);
        }
    }
}

}  // namespace
