// Ogg Vorbis decoding through vorbisfile, reading from a data stream piece by piece.
#pragma once

#include <vorbis/vorbisfile.h>

#include <memory>

#include "kit/files/DataStream.h"

namespace kit::audio {

class OggDecoder {
public:
    // nullptr when the stream is not Ogg Vorbis.
    static std::unique_ptr<OggDecoder> Open(std::unique_ptr<DataStream> stream);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // The rate of the first link, which positions are counted in.
    int Rate() const { return SampleRate; }
    // The rate of the frames the last Read gave: each link of a chained stream has its own.
    int LinkRate() const { return ReadRate; }
    // Decodes up to maxFrames interleaved stereo frames, all of one link; 0 at the end of the
    // stream or at damage it cannot get past.
    size_t Read(int16_t* stereo, size_t maxFrames);
    // Moves to a frame counted at the stream's own rate; false when that is impossible.
    bool SeekFrame(int64_t frame);

private:
    explicit OggDecoder(std::unique_ptr<DataStream> stream) : Stream(std::move(stream)) {}
    std::unique_ptr<DataStream> Stream;
    OggVorbis_File File{};
    int SampleRate = 0;
    int ReadRate = 0;
    int Section = 0;
};

}  // namespace kit::audio
