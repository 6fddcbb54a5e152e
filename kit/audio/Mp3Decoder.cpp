/*
 * Decodes a whole MP3 from a DataStream into a PcmClip with libmpg123. The decoder pulls its bytes
 * through callbacks that forward to the stream, so the stream must outlive the handle, which its
 * unique_ptr closes and deletes. DecodeMp3 rewinds and opens the decoder, then reads 16-bit blocks
 * until the library returns anything but OK. It gives up with a message as soon as the samples
 * would exceed the clip limit.
 */
#include "kit/audio/Mp3Decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace kit::audio {
namespace {

ssize_t ReadFromStream(void* handle, void* dst, size_t n) {
    return static_cast<ssize_t>(static_cast<DataStream*>(handle)->Read(dst, n));
}

// Turns the whence forms into an absolute target, leaving SEEK_SET's offset as is. Returns the new
// position, or -1 when the stream refuses.
off_t SeekInStream(void* handle, off_t offset, int whence) {
    auto* stream = static_cast<DataStream*>(handle);
    int64_t target = offset;
    if (whence == SEEK_CUR) target += stream->Tell();
    if (whence == SEEK_END) target += stream->Size();
    if (!stream->Seek(target)) return -1;
    return static_cast<off_t>(stream->Tell());
}

struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

// Returns null when the handle cannot be made or the stream cannot be opened, and the unique_ptr
// then frees a partly set-up handle.
Mp3Handle OpenDecoder(DataStream& stream) {
    // Required once per process by older library versions; harmless on newer ones.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    Mp3Handle handle(mpg123_new(nullptr, nullptr));
    if (!handle) return nullptr;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Fix the output to 16-bit at the file's own rate and channel count.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // No cleanup callback is given, so the decoder never owns the stream passed by address.
    if (mpg123_replace_reader_handle(handle.get(), ReadFromStream, SeekInStream, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &stream) != MPG123_OK) {
        return nullptr;
    }
    return handle;
}

}  // namespace

bool DecodeMp3(DataStream& stream, int mixRate, PcmClip& out, std::string& problem) {
    problem.clear();
    // Starts from the first byte, whatever the stream was read to before.
    if (!stream.Seek(0)) return false;
    Mp3Handle handle = OpenDecoder(stream);
    if (!handle) return false;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Rate and channel count come from the file, and the format set in OpenDecoder fixes the
    // encoding at 16-bit.
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || channels < 1) {
        return false;
    }
    std::vector<int16_t> samples;
    unsigned char buffer[16384];
    for (;;) {
        size_t done = 0;
        // Each read delivers at most 16384 bytes, or 8192 samples.
        const int result = mpg123_read(handle.get(), buffer, sizeof buffer, &done);
        const size_t count = done / sizeof(int16_t);
        const size_t old = samples.size();
        // Appended before the result is checked, because a read that reports the end or an error
        // may still have delivered bytes.
        samples.resize(old + count);
        std::memcpy(samples.data() + old, buffer, count * sizeof(int16_t));
        // Checked after every block, in frames (samples divided by channels), so an oversized file
        // stops early instead of decoding to the end.
        if (!ClipFits(samples.size() / static_cast<size_t>(channels), static_cast<int>(rate), mixRate)) {
            problem = "sound longer than the " + std::to_string(MaxClipBytes >> 20) + " MiB a clip may hold";
            return false;
        }
        // A change of format in mid-stream (only in broken or spliced files) ends the sound.
        if (result != MPG123_OK) break;
    }
    if (samples.empty()) return false;
    // Hands the file's channels and rate to MakeClip together with the mix rate.
    out = MakeClip(std::move(samples), channels, static_cast<int>(rate), mixRate);
    return true;
}

}  // namespace kit::audio
