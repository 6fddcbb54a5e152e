/*
 * Builds the name records of the archive's name table and strips their zero padding back off.
 */
#include "kit/files/ArchiveName.h"

#include "kit/files/ArchiveFormat.h"
#include "kit/files/CodePage.h"

namespace kit {

ArchiveName ArchiveName::Make(const std::string& encoded, uint32_t codePage) {
    ArchiveName name;
    // Words always leaves at least one zero byte. A 5-byte name gets 2 words, which are 8 bytes
    // with 3 of them zero, and an 8-byte name gets 3 words.
    name.Words = static_cast<uint16_t>(encoded.size() / 4 + 1);
    name.Upper = AsciiUpperCase(encoded, codePage);
    name.Upper.resize(4 * size_t{name.Words}, '\0');
    uint32_t sum = 0;
    for (char c : name.Upper) sum += static_cast<uint8_t>(c);
    name.Sum = static_cast<uint16_t>(sum);
    return name;
}

std::string ArchiveName::Record(const std::string& encoded) const {
    std::string record;
    AppendField(record, Words, 2);
    AppendField(record, Sum, 2);
    record += Upper;
    std::string written = encoded;
    written.resize(Upper.size(), '\0');
    record += written;
    return record;
}

std::string StripNamePadding(std::string padded, uint32_t codePage) {
    const size_t unit = CodeUnitSize(codePage);
    // Trailing all-zero units are dropped one at a time; with 2-byte units, "a\0\0\0" keeps "a\0".
    while (padded.size() >= unit &&
           padded.find_first_not_of('\0', padded.size() - unit) == std::string::npos)
        padded.resize(padded.size() - unit);
    return padded;
}

}  // namespace kit
