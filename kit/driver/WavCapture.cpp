/*
 * Writes a 16-bit stereo PCM WAVE file in three steps: Start writes a header with zero sizes,
 * Append writes samples after it and counts their bytes, and Finish seeks back to rewrite the
 * header with the real size before closing. Every multi-byte field is written little-endian by the
 * Put helpers.
 */
#include "kit/driver/WavCapture.h"

#include <limits>

#include "kit/platform/Files.h"

namespace kit {

namespace {

void Put32(std::FILE* f, uint32_t v) {
    // Lowest byte first: 0x12345678 is written as 78 56 34 12.
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

constexpr int Channels = 2;
constexpr int BytesPerFrame = Channels * 2;
// A WAV file counts its size in 32 bits; a longer capture keeps its first 4 GB.
constexpr uint64_t MaxDataBytes = std::numeric_limits<uint32_t>::max() - 44;

}  // namespace

bool WavCapture::Start(const char* path, int rate) {
    // Closes any earlier capture first, so a restart never leaves the old file open.
    Finish();
    File = path ? platform::OpenStream(path, "wb") : nullptr;
    if (!File) return false;
    Rate = rate;
    DataBytes = 0;
    // A placeholder header with zero sizes; its 44 bytes hold the place Finish rewrites.
    WriteHeader(0);
    return std::ferror(File) == 0;
}

void WavCapture::WriteHeader(uint32_t dataBytes) {
    std::fwrite("RIFF", 1, 4, File);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data, so
    // 4000 data bytes give 4036.
    Put32(File, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, File);
    Put32(File, 16);
    Put16(File, 1);  // PCM
    Put16(File, Channels);
    Put32(File, static_cast<uint32_t>(Rate));
    // Bytes per second, e.g. 44100 frames of 4 bytes give 176400.
    Put32(File, static_cast<uint32_t>(Rate) * BytesPerFrame);
    Put16(File, BytesPerFrame);
    Put16(File, 16);
    std::fwrite("data", 1, 4, File);
    Put32(File, dataBytes);
}

void WavCapture::Append(const int16_t* samples, int frames) {
    if (!File || frames <= 0) return;
    const uint64_t bytes = static_cast<uint64_t>(frames) * BytesPerFrame;
    // A block that would pass the limit is dropped whole, so the data stays in whole frames.
    if (DataBytes + bytes > MaxDataBytes) return;
    // Samples are written little-endian, byte by byte, whatever the machine.
    for (int i = 0; i < frames * Channels; ++i) Put16(File, static_cast<uint16_t>(samples[i]));
    DataBytes += bytes;
}

bool WavCapture::Finish() {
    if (!File) return true;
    const bool sought = std::fseek(File, 0, SEEK_SET) == 0;
    // DataBytes never exceeds MaxDataBytes, so it fits the 32-bit field.
    WriteHeader(static_cast<uint32_t>(DataBytes));
    const bool written = sought && std::fflush(File) == 0 && std::ferror(File) == 0;
    // Closed even when writing failed, and File cleared, so a later Finish answers true.
    const bool closed = std::fclose(File) == 0;
    File = nullptr;
    return written && closed;
}

}  // namespace kit
