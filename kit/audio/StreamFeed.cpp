#include "kit/audio/StreamFeed.h"

namespace kit::audio {

StreamFeed::StreamFeed(std::unique_ptr<OggDecoder> decoder, int mixRate)
    : Decoder(std::move(decoder)), Converter(Decoder->Rate(), mixRate), SourceRate(Decoder->Rate()) {}

void StreamFeed::Restart(bool loop) {
    ++Generation;
    Looping = loop;
    Converter.Reset();
    SourceFrames = SourceUsed = 0;
    SourceEnded = !Decoder->SeekFrame(0);
    Producing = true;
}

void StreamFeed::Fill(int maxBlocks, int loopMs) {
    for (int i = 0; i < maxBlocks && Producing; ++i) {
        StreamBlock* block = Blocks->WriteSlot();
        if (!block) return;
        block->Generation = Generation;
        block->Last = !DecodeBlock(*block, loopMs);
        Producing = !block->Last;
        Blocks->Publish();
    }
}

size_t StreamFeed::ReadSource() {
    const size_t frames = Decoder->Read(Source.data(), BlockFrames);
    if (frames > 0 && Decoder->LinkRate() != SourceRate) {
        SourceRate = Decoder->LinkRate();
        Converter.SetSourceRate(SourceRate);
    }
    return frames;
}

bool StreamFeed::RefillSource(int loopMs) {
    SourceUsed = 0;
    SourceFrames = ReadSource();
    if (SourceFrames > 0 || !Looping) return SourceFrames > 0;
    // The end of a looping play: go on from the loop position, or from the top when that lies
    // outside the piece. A piece that yields nothing even then ends.
    const int64_t loopFrame = static_cast<int64_t>(loopMs > 0 ? loopMs : 0) * Decoder->Rate() / 1000;
    if (!Decoder->SeekFrame(loopFrame) && !Decoder->SeekFrame(0)) return false;
    SourceFrames = ReadSource();
    if (SourceFrames == 0 && loopFrame != 0 && Decoder->SeekFrame(0)) {
        SourceFrames = ReadSource();
    }
    return SourceFrames > 0;
}

bool StreamFeed::DecodeBlock(StreamBlock& block, int loopMs) {
    size_t made = 0;
    bool finished = false;
    while (made < BlockFrames && !finished) {
        if (SourceUsed == SourceFrames && !SourceEnded) SourceEnded = !RefillSource(loopMs);
        size_t consumed = 0;
        const size_t produced =
            Converter.Process(Source.data() + SourceUsed * 2, SourceFrames - SourceUsed, &consumed,
                              block.Samples.data() + made * 2, BlockFrames - made, SourceEnded);
        SourceUsed += consumed;
        made += produced;
        // Once the source has ended, an empty pass means the converter has given its last frame.
        finished = SourceEnded && produced == 0;
    }
    block.Frames = static_cast<uint32_t>(made);
    return !finished;
}

}  // namespace kit::audio
