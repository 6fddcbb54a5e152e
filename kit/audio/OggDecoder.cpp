/*
 * Lets vorbisfile pull its bytes from a DataStream through three callbacks, and turns its float
 * output into interleaved 16-bit stereo. Open rewinds the stream, passes the stream pointer to
 * vorbisfile as its datasource and records the first link's rate. Read decodes one chunk at a time
 * and updates the rate of the link it came from. SeekFrame passes a position straight to
 * vorbisfile. A non-empty Stream tells the destructor that File holds state to clear.
 */
#include "kit/audio/OggDecoder.h"

#include <cstdio>
#include <cstring>

namespace kit::audio {
namespace {

size_t ReadFromStream(void* dst, size_t size, size_t count, void* source) {
    // A zero element size returns at once, so the division below never divides by zero.
    if (size == 0) return 0;
    // Only whole elements are reported: with size 2, a read of 7 bytes counts as 3.
    return static_cast<DataStream*>(source)->Read(dst, size * count) / size;
}

int SeekInStream(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<DataStream*>(source);
    int64_t target = offset;
    // SEEK_SET keeps offset as an absolute position; SEEK_CUR and SEEK_END add the position or the
    // size, so -100 from the end of a 1000-byte stream targets 900.
    if (whence == SEEK_CUR) target += stream->Tell();
    if (whence == SEEK_END) target += stream->Size();
    // vorbisfile takes 0 as success and -1 as failure.
    return stream->Seek(target) ? 0 : -1;
}

long TellInStream(void* source) { return static_cast<long>(static_cast<DataStream*>(source)->Tell()); }

// Past this many damaged stretches in a row the rest of the stream is treated as gone.
constexpr int MaxHolesInARow = 64;

}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::Open(std::unique_ptr<DataStream> stream) {
    if (!stream || !stream->Seek(0)) return nullptr;
    std::unique_ptr<OggDecoder> decoder(new OggDecoder(std::move(stream)));
    // With no close callback, vorbisfile never closes the stream; Stream still owns it.
    const ov_callbacks callbacks{ReadFromStream, SeekInStream, nullptr, TellInStream};
    if (ov_open_callbacks(decoder->Stream.get(), &decoder->File, nullptr, 0, callbacks) != 0) {
        // ov_open_callbacks clears the file itself when it fails.
        std::memset(&decoder->File, 0, sizeof decoder->File);
        // An empty Stream keeps the destructor from calling ov_clear on the failed File.
        decoder->Stream.reset();
        return nullptr;
    }
    // Link -1 asks for the current link, which right after opening is the first.
    const vorbis_info* info = ov_info(&decoder->File, -1);
    if (!info || info->rate <= 0 || info->channels < 1) return nullptr;
    decoder->SampleRate = decoder->ReadRate = static_cast<int>(info->rate);
    return decoder;
}

OggDecoder::~OggDecoder() {
    if (Stream) ov_clear(&File);
}

size_t OggDecoder::Read(int16_t* stereo, size_t maxFrames) {
    int holes = 0;
    for (;;) {
        float** pcm = nullptr;
        const long got = ov_read_float(&File, &pcm, static_cast<int>(maxFrames), &Section);
        // Holes are skipped up to 63 in a row; the 64th falls through and, being negative, ends
        // the read with 0.
        if (got == OV_HOLE && ++holes < MaxHolesInARow) continue;
        if (got <= 0) return 0;
        // The link these frames came from, which may differ from the previous one in rate and channels.
        const vorbis_info* info = ov_info(&File, Section);
        const int channels = info ? info->channels : 0;
        if (channels < 1 || info->rate <= 0) return 0;
        ReadRate = static_cast<int>(info->rate);
        const float* left = pcm[0];
        // Mono feeds both sides from its single channel; channels past the second are dropped.
        const float* right = channels > 1 ? pcm[1] : pcm[0];
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < 2; ++c) {
                // A full-scale 1.0 becomes 32768 and is clamped to 32767, while -1.0 gives exactly
                // -32768.
                const float value = (c == 0 ? left[i] : right[i]) * 32768.0f;
                const float clamped = value > 32767.0f ? 32767.0f : (value < -32768.0f ? -32768.0f : value);
                stereo[i * 2 + c] = static_cast<int16_t>(clamped);
            }
        }
        return static_cast<size_t>(got);
    }
}

// vorbisfile returns 0 when the seek succeeds.
bool OggDecoder::SeekFrame(int64_t frame) { return ov_pcm_seek(&File, frame) == 0; }

}  // namespace kit::audio
