/*
 * Reads a RIFF/WAVE file into a clip. DecodeWav walks the chunk list, keeps the latest format
 * chunk and hands the first data chunk to DecodeData. DecodeData checks the format and the size
 * before reading anything. ReadFrames converts each sample to 16 bits and keeps at most two
 * channels, and MakeClip turns the result into stereo at the mix rate. problem is left empty when
 * the file is not RIFF/WAVE, and otherwise says why a WAVE file was refused.
 */
#include "kit/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kit::audio {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
// The tag of the extensible header, whose real format lies in its sub-format.
constexpr uint16_t FormatExtensible = 0xFFFE;
// A corrupted rate field would otherwise make the converted clip arbitrarily large or empty.
constexpr uint32_t MinRate = 1000;
constexpr uint32_t MaxRate = 384000;
// More channels are refused as unsupported.
constexpr int MaxChannels = 8;
// The most of a format chunk that is looked at: the extensible header and its sub-format.
constexpr size_t FormatBytes = 40;

// Fields are little-endian: bytes 0x44 0xAC read as 0xAC44.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
    uint16_t Tag = 0;
    int Channels = 0;
    uint32_t Rate = 0;
    int Bits = 0;
};

bool ReadExactly(DataStream& stream, uint8_t* dst, size_t n) { return stream.Read(dst, n) == n; }

WavFormat ParseFormat(const uint8_t* chunk, size_t size) {
    WavFormat format;
    // A chunk under 16 bytes leaves Tag at 0, which Unsupported refuses.
    if (size < 16) return format;
    format.Tag = Le16(chunk);
    // The extensible header carries the real format in the first two bytes of its sub-format GUID.
    if (format.Tag == FormatExtensible && size >= 26) format.Tag = Le16(chunk + 24);
    format.Channels = Le16(chunk + 2);
    format.Rate = Le32(chunk + 4);
    // Bits per sample is at byte 14, after the block alignment.
    format.Bits = Le16(chunk + 14);
    return format;
}

// Empty when the decoder takes the format, else what is wrong with it.
std::string Unsupported(const WavFormat& format) {
    // Integer PCM is taken at 8, 16, 24 or 32 bits, and float only at 32.
    const bool integer = format.Tag == FormatPcm &&
                         (format.Bits == 8 || format.Bits == 16 || format.Bits == 24 || format.Bits == 32);
    const bool floating = format.Tag == FormatFloat && format.Bits == 32;
    if (!integer && !floating)
        return "unsupported WAVE format " + std::to_string(format.Tag) + " with " +
               std::to_string(format.Bits) + "-bit samples";
    if (format.Channels < 1 || format.Channels > MaxChannels) return "unsupported channel count";
    if (format.Rate < MinRate || format.Rate > MaxRate) return "unsupported sample rate";
    return {};
}

int16_t FloatSample(const uint8_t* p) {
    float value;
    const uint32_t bits = Le32(p);
    std::memcpy(&value, &bits, sizeof value);
    // NaN becomes silence; infinities are clamped like any out-of-range value.
    if (std::isnan(value)) return 0;
    return static_cast<int16_t>(std::lround(std::fmax(-32768.0f, std::fmin(32767.0f, value * 32768.0f))));
}

// One sample as 16 bits: wider integers keep their top bits.
int16_t Sample(const uint8_t* p, const WavFormat& format) {
    if (format.Tag == FormatFloat) return FloatSample(p);
    switch (format.Bits) {
    // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    case 8: return static_cast<int16_t>((p[0] - 128) * 256);
    case 16: return static_cast<int16_t>(Le16(p));
    // The top two bytes of a little-endian 24-bit sample start at its second byte.
    case 24: return static_cast<int16_t>(Le16(p + 1));
    // For 32 bits, the top two bytes start at the third byte.
    default: return static_cast<int16_t>(Le16(p + 2));
    }
}

// The first two channels of every whole frame in `bytes` data bytes, read in blocks.
std::vector<int16_t> ReadFrames(DataStream& stream, uint64_t bytes, const WavFormat& format) {
    const size_t width = static_cast<size_t>(format.Bits / 8);
    const size_t frameBytes = width * static_cast<size_t>(format.Channels);
    // Only the first two channels are kept; mono keeps one.
    const size_t kept = format.Channels > 1 ? 2 : 1;
    std::vector<int16_t> samples;
    // Sized from the data length, which ClipFits has already bounded.
    samples.reserve(static_cast<size_t>(bytes / frameBytes) * kept);
    // Reads 4096 frames at a time, which for 16-bit stereo is 16 KiB.
    std::vector<uint8_t> block(frameBytes * 4096);
    while (bytes >= frameBytes) {
        // Only whole frames are asked for, and no more than the data length left.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), bytes / frameBytes * frameBytes));
        // A read that ends mid-frame drops the partial frame.
        const size_t got = stream.Read(block.data(), want) / frameBytes * frameBytes;
        for (size_t at = 0; at < got; at += frameBytes)
            for (size_t channel = 0; channel < kept; ++channel)
                samples.push_back(Sample(&block[at + channel * width], format));
        // A short read means the stream has ended, so the loop stops there.
        if (got < want) break;
        bytes -= got;
    }
    return samples;
}

bool DecodeData(DataStream& stream, uint64_t declared, const WavFormat& format, int mixRate,
                PcmClip& out, std::string& problem) {
    problem = Unsupported(format);
    if (!problem.empty()) return false;
    // The data chunk's header has been read, so this is what the file still holds; a declared
    // length past the end is cut to it.
    const uint64_t available = static_cast<uint64_t>(stream.Size() - stream.Tell());
    const uint64_t bytes = std::min(declared, available);
    // 24-bit stereo takes 6 bytes a frame, so 6000 bytes are 1000 frames.
    const uint64_t frames = bytes / (static_cast<uint64_t>(format.Bits / 8) * format.Channels);
    // Checked before anything of the sound's size is read or allocated.
    if (!ClipFits(frames, static_cast<int>(format.Rate), mixRate)) {
        problem = "sound longer than the " + std::to_string(MaxClipBytes >> 20) + " MiB a clip may hold";
        return false;
    }
    // The channel count given matches what ReadFrames kept, 2 or 1.
    out = MakeClip(ReadFrames(stream, bytes, format), format.Channels > 1 ? 2 : 1,
                   static_cast<int>(format.Rate), mixRate);
    return true;
}

}  // namespace

bool DecodeWav(DataStream& stream, int mixRate, PcmClip& out, std::string& problem) {
    // Cleared first, so an early false with an empty problem means the file is not WAVE.
    problem.clear();
    uint8_t head[12];
    // The 12-byte header: "RIFF", a length that is not used, then "WAVE".
    if (!stream.Seek(0) || !ReadExactly(stream, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        return false;
    }
    WavFormat format;
    bool haveFormat = false;
    uint8_t header[8];
    // Each pass reads one 8-byte chunk header: an id and a length.
    while (ReadExactly(stream, header, sizeof header)) {
        const uint32_t declared = Le32(header + 4);
        const int64_t body = stream.Tell();
        if (std::memcmp(header, "fmt ", 4) == 0) {
            uint8_t chunk[FormatBytes] = {};
            // At most 40 bytes are read; the rest of a longer chunk is skipped by the seek below,
            // and a chunk under 16 bytes is refused later.
            const size_t length = stream.Read(chunk, std::min<size_t>(declared, sizeof chunk));
            format = ParseFormat(chunk, length);
            // A later format chunk replaces an earlier one.
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                problem = "data before the format";
                return false;
            }
            // The first data chunk ends the walk, whether it decodes or not.
            return DecodeData(stream, declared, format, mixRate, out, problem);
        }
        // Chunks are padded to an even length.
        const int64_t next = body + static_cast<int64_t>(declared) + (declared & 1);
        // A chunk running past the end of the file stops the walk.
        if (next > stream.Size() || !stream.Seek(next)) break;
    }
    // The chunks ran out without a data chunk.
    problem = "no sound data";
    return false;
}

}  // namespace kit::audio
