// Writes a folder's whole tree as one data archive that the kit reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace datapack {

struct PackOptions {
    uint16_t Version = 6;
    uint32_t CodePage = 932;
    std::optional<std::string> Key;  // none: the kit's filler key
    bool FallbackKey = false;        // write unscrambled, readable whatever key the reader has set
    bool Store = false;              // keep every file uncompressed
};

// Packs `folder` into `archive` (replaced whole, never left half written). Empty on success, else
// what went wrong.
std::string PackFolder(const std::string& folder, const std::string& archive, const PackOptions& options);

}  // namespace datapack
