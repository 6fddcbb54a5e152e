/*
 * Encodes a rendered stereo buffer as WAV, OGG Vorbis or MP3 and writes it through OutFile, which
 * throws MakeError when the file cannot be created or a write has failed by Close. WAV is built by
 * hand from a 44-byte little-endian header and interleaved 16-bit samples. OGG feeds vorbisenc in
 * chunks and pages out each packet as it comes. MP3 encodes the whole buffer in one LAME call plus
 * a flush.
 */
#include "AudioFiles.h"

#include "MakeError.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

namespace {

// Clamping first makes out-of-range samples saturate instead of wrapping; e.g. 0.5 scales to
// 16383.5 and rounds away from zero to 16384.
int16_t ToPcm(float s) { return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }

class OutFile {
public:
    explicit OutFile(const std::string& path) : Path(path), F(path, std::ios::binary) {
        if (!F) throw MakeError(path, "cannot be created");
    }
    void Write(const void* data, size_t bytes) { F.write(static_cast<const char*>(data), std::streamsize(bytes)); }
    // Flushing first means errors from every earlier Write show in the stream state before it is
    // checked.
    void Close() {
        F.flush();
        if (!F) throw MakeError(Path, "write failed");
        F.close();
    }

private:
    std::string Path;
    std::ofstream F;
};

// Lowest byte first, as RIFF stores numbers: Put32(s, 0x11223344) appends bytes 44 33 22 11.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}

}  // namespace

void WriteWav(const StereoBuffer& sound, const std::string& path) {
    // Four bytes per frame, two 16-bit channels; e.g. 1000 frames give 4000 data bytes and a RIFF
    // size of 4036, the 36 header bytes after the first 8.
    uint32_t dataBytes = uint32_t(sound.Frames() * 4);
    std::string head = "RIFF";
    Put32(head, 36 + dataBytes);
    head += "WAVEfmt ";
    Put32(head, 16);
    Put16(head, 1);  // PCM
    Put16(head, 2);
    Put32(head, SampleRate);
    // Bytes per second: the 4-byte frame size, written next, times the sample rate.
    Put32(head, SampleRate * 4);
    Put16(head, 4);
    Put16(head, 16);
    head += "data";
    Put32(head, dataBytes);
    std::vector<int16_t> pcm(sound.Frames() * 2);
    for (size_t i = 0; i < sound.Frames(); ++i) {
        pcm[2 * i] = ToPcm(sound.Left[i]);
        pcm[2 * i + 1] = ToPcm(sound.Right[i]);
    }
    OutFile f(path);
    f.Write(head.data(), head.size());
    f.Write(pcm.data(), pcm.size() * sizeof(int16_t));
    f.Close();
}

void WriteOgg(const StereoBuffer& sound, const std::string& path, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, SampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw MakeError(path, "vorbis encoder set-up failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "make-data");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the file identical from build to build.
    ogg_stream_init(&stream, 0x486F7368);
    OutFile f(path);
    ogg_page page;
    ogg_packet packet;
    // With all set, ogg_stream_flush emits even a part-filled page; otherwise ogg_stream_pageout
    // emits only completed pages. The header packets are flushed so the audio starts on a page of
    // its own.
    auto flushPages = [&](bool all) {
        while (all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            f.Write(page.header, size_t(page.header_len));
            f.Write(page.body, size_t(page.body_len));
        }
    };
    {
        ogg_packet head, commentPacket, codebook;
        vorbis_analysis_headerout(&dsp, &comment, &head, &commentPacket, &codebook);
        ogg_stream_packetin(&stream, &head);
        ogg_stream_packetin(&stream, &commentPacket);
        ogg_stream_packetin(&stream, &codebook);
        flushPages(true);
    }
    const size_t chunk = 4096;
    for (size_t pos = 0;; pos += chunk) {
        // Past the end n is 0: vorbis_analysis_wrote(0) marks the end of the stream so the
        // remaining blocks come out, and the loop then stops. E.g. 5000 frames go in as 4096, then
        // 904, then 0.
        size_t n = pos < sound.Frames() ? std::min(chunk, sound.Frames() - pos) : 0;
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&dsp, int(n));
            std::memcpy(in[0], &sound.Left[pos], n * sizeof(float));
            std::memcpy(in[1], &sound.Right[pos], n * sizeof(float));
        }
        vorbis_analysis_wrote(&dsp, int(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                flushPages(false);
            }
        }
        if (n == 0) break;
    }
    flushPages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    f.Close();
}

void WriteMp3(const StereoBuffer& sound, const std::string& path, int kbps) {
    // lame_close runs on every exit, including each throw below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw MakeError(path, "LAME set-up failed");
    lame_set_in_samplerate(lame.get(), SampleRate);
    lame_set_out_samplerate(lame.get(), SampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    if (lame_init_params(lame.get()) < 0) throw MakeError(path, "LAME parameters rejected");
    // 1.25 times the frames plus 7200 bounds one encode call's output; the extra 16384 leaves room
    // for the flush.
    std::vector<unsigned char> mp3(size_t(1.25 * sound.Frames() + 7200 + 16384));
    int bytes = lame_encode_buffer_ieee_float(lame.get(), sound.Left.data(), sound.Right.data(), int(sound.Frames()),
                                              mp3.data(), int(mp3.size()));
    if (bytes < 0) throw MakeError(path, "MP3 encoding failed");
    // The flush writes the last frames straight after the encoded bytes, into the space that is
    // left.
    int tail = lame_encode_flush(lame.get(), mp3.data() + bytes, int(mp3.size()) - bytes);
    if (tail < 0) throw MakeError(path, "MP3 encoding failed");
    OutFile f(path);
    f.Write(mp3.data(), size_t(bytes + tail));
    f.Close();
}
