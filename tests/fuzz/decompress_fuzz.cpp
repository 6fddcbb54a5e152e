// Two properties of the compressed blocks: arbitrary bytes taken as a block never make the
// decompressor read or write outside its buffers, and whatever the writer compresses comes back
// unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit/files/ArchiveFormat.h"
#include "kit/files/Decompressor.h"
#include "tools/datapack/Compressor.h"

namespace {

void DecodeAsBlock(const uint8_t* data, size_t size) {
    if (size < kit::CompressedHeadSize) return;
    // The reader sizes its buffer from the entry, never beyond what the block can expand to.
    const uint64_t stated = kit::LoadField(data, 4);
    if (stated > (size - kit::CompressedHeadSize) * kit::LargestCompressionRatio) return;
    std::vector<uint8_t> out(static_cast<size_t>(stated));
    const kit::KeyStream plain(kit::FallbackKeyBytes());
    kit::Decompress(data, size, plain, 0, out.data(), out.size());
}

void RoundTrip(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> contents(data, data + size);
    auto block = datapack::CompressBlock(contents);
    if (!block) return;
    const kit::KeyStream key(kit::MakeKeyBytes("hoshi2026"));
    // Scramble as the writer does, starting at an arbitrary key position.
    const uint64_t position = size;
    key.Apply(block->data(), block->size(), position);
    std::vector<uint8_t> out(size);
    if (!kit::Decompress(block->data(), block->size(), key, position, out.data(), out.size()) ||
        out != contents)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeAsBlock(data, size);
    RoundTrip(data, size);
    return 0;
}
