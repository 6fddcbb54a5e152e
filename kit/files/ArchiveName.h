// A name record of the archive's name table: what lookups compare and what the writer stores.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

struct ArchiveName {
    uint16_t Words;     // name length / 4 + 1
    uint16_t Sum;       // byte sum of Upper, modulo 65536
    std::string Upper;  // the ASCII upper-case form, zero padded to 4 * Words bytes

    // `encoded` is one path component already in the archive's code page.
    static ArchiveName Make(const std::string& encoded, uint32_t codePage);

    // The whole record: Words, Sum, Upper, then the name as written with the same padding.
    std::string Record(const std::string& encoded) const;
};

// Drops the zero padding of a stored name, in whole code units so that a UTF-16 name keeps the zero
// half of its last unit.
std::string StripNamePadding(std::string padded, uint32_t codePage);

}  // namespace kit
