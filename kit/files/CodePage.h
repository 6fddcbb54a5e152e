// Names inside an archive are stored in the archive's code page; the kit's paths are UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// The code page an archive's field stands for: one of the understood values, else 932.
uint32_t KnownCodePage(uint64_t raw);

// Converts between UTF-8 and a code page; false when a character has no counterpart.
bool FromUtf8(const std::string& utf8, uint32_t codePage, std::string& out);
bool ToUtf8(const std::string& encoded, uint32_t codePage, std::string& out);

// Bytes per code unit: 1 for the byte code pages, 2 for UTF-16, 4 for UTF-32.
size_t CodeUnitSize(uint32_t codePage);

// The name with ASCII 'a'..'z' raised to 'A'..'Z'; both bytes of a double-byte character and every
// unit outside ASCII stay as they are, so full-width letters never fold.
std::string AsciiUpperCase(const std::string& encoded, uint32_t codePage);

}  // namespace kit
