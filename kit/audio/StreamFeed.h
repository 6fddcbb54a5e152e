// One voice of a streamed sound: the game thread decodes ahead into a ring of blocks that the
// mixer drains. Every start of the voice has a new generation, so the mixer can tell the blocks
// of the new start from leftovers of the old one without the two threads ever waiting.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "kit/audio/OggDecoder.h"
#include "kit/audio/Resampler.h"
#include "kit/audio/SpscQueue.h"

namespace kit::audio {

constexpr size_t BlockFrames = 1024;

struct StreamBlock {
    uint32_t Generation = 0;
    uint32_t Frames = 0;
    bool Last = false;  // the play ends with this block
    std::array<int16_t, BlockFrames * 2> Samples{};
};

// About 0.7 s at 48 kHz: covers a slow frame or a scene's loading on the game thread.
using BlockRing = SpscQueue<StreamBlock, 32>;

class StreamFeed {
public:
    StreamFeed(std::unique_ptr<OggDecoder> decoder, int mixRate);

    // Game thread. The generation the next Restart will use, for the command announcing it.
    uint32_t NextGeneration() const { return Generation + 1; }
    // Game thread: starts decoding from the top under the next generation.
    void Restart(bool loop);
    void Stop() { Producing = false; }
    // Game thread: decodes up to maxBlocks blocks while the ring has room. loopMs is where a
    // looping play continues after the end.
    void Fill(int maxBlocks, int loopMs);

    // Mixer side.
    BlockRing& Ring() { return *Blocks; }

private:
    // Fills one block; false when the stream has nothing more to give.
    bool DecodeBlock(StreamBlock& block, int loopMs);
    bool RefillSource(int loopMs);
    // Reads the next source frames, following the rate of the link they come from.
    size_t ReadSource();

    std::unique_ptr<OggDecoder> Decoder;
    Resampler Converter;
    int SourceRate;
    std::unique_ptr<BlockRing> Blocks = std::make_unique<BlockRing>();
    std::array<int16_t, BlockFrames * 2> Source{};
    size_t SourceFrames = 0;
    size_t SourceUsed = 0;
    bool SourceEnded = false;
    uint32_t Generation = 0;
    bool Producing = false;
    bool Looping = false;
};

}  // namespace kit::audio
