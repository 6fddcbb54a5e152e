// Packs a file's contents into a compressed block: literals, and back-references found by a
// hash-chain match search, introduced by the file's least frequent byte.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace datapack {

// The whole block (9-byte head and code stream), unscrambled; nullopt when it would not be
// smaller than the contents or the contents are too large for the head's 32-bit sizes.
std::optional<std::vector<uint8_t>> CompressBlock(const std::vector<uint8_t>& contents);

}  // namespace datapack
