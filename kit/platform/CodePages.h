// Conversion between UTF-8 and the code pages data archives name their files in (932 Japanese,
// 936, 949, 950, UTF-16 and UTF-32 in both byte orders), with the system's own converter where it
// has one for the code page.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// False when a character has no counterpart, or the code page is not one of those above.
bool ConvertToUtf8(const std::string& encoded, uint32_t codePage, std::string& utf8);
bool ConvertFromUtf8(const std::string& utf8, uint32_t codePage, std::string& encoded);

}  // namespace platform
