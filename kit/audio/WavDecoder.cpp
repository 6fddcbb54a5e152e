#include "kit/audio/WavDecoder.h"

#include <cstring>

namespace kit::audio {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
// A corrupted rate field would otherwise make the converted clip arbitrarily large or empty.
constexpr uint32_t MinRate = 1000;
constexpr uint32_t MaxRate = 384000;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
};

bool ParseFormat(const uint8_t* chunk, uint32_t size, WavFormat& format) {
    if (size < 16) return false;
    uint16_t tag = Le16(chunk);
    // The extensible header carries the real format in the first two bytes of its sub-format GUID.
    if (tag == FormatExtensible && size >= 26) tag = Le16(chunk + 24);
    const uint32_t rate = Le32(chunk + 4);
    format.Channels = Le16(chunk + 2);
    format.Rate = static_cast<int>(rate);
    format.Bits = Le16(chunk + 14);
    return tag == FormatPcm && format.Channels >= 1 && format.Channels <= 8 && rate >= MinRate &&
           rate <= MaxRate && (format.Bits == 8 || format.Bits == 16);
}

std::vector<int16_t> ToSamples(const uint8_t* data, size_t bytes, const WavFormat& format) {
    const size_t width = static_cast<size_t>(format.Bits / 8);
    const size_t frameBytes = width * static_cast<size_t>(format.Channels);
    const size_t count = bytes / frameBytes * static_cast<size_t>(format.Channels);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = width == 1 ? static_cast<int16_t>((data[i] - 128) * 256)
                                : static_cast<int16_t>(Le16(data + i * 2));
    }
    return samples;
}

}  // namespace

bool DecodeWav(DataStream& stream, int mixRate, PcmClip& out) {
    const int64_t size = stream.Size();
    if (size < 12 || !stream.Seek(0)) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    WavFormat format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t declared = Le32(header + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        const size_t length = declared < available ? declared : available;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ParseFormat(bytes.data() + body, static_cast<uint32_t>(length), format)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return false;
            out = MakeClip(ToSamples(bytes.data() + body, length, format), format.Channels,
                           format.Rate, mixRate);
            return true;
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return false;
}

}  // namespace kit::audio
