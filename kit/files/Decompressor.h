// Expands a compressed block of an archive: literal bytes, and back-references introduced by the
// block's escape byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/files/ArchiveKey.h"

namespace kit {

// Longest output one input byte of a code stream can produce: a 4-byte back-reference of 8195 bytes.
inline constexpr uint64_t LargestCompressionRatio = 2049;

// `block` is the whole block still scrambled, `keyPosition` the key position of its first byte.
// Fills exactly outSize bytes; false (out holding garbage) unless the block's head states outSize
// and blockSize and the code stream decodes to exactly that much without reaching outside it.
bool Decompress(const uint8_t* block, size_t blockSize, const KeyStream& key, uint64_t keyPosition,
                uint8_t* out, size_t outSize);

}  // namespace kit
