// Conversion between UTF-8 and the code pages data archives name their files in (932 Japanese,
// 936, 949, 950, UTF-16 and UTF-32 in both byte orders), as each platform can do it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// False when a character has no counterpart, or the code page cannot be converted here.
bool ConvertToUtf8(const std::string& encoded, uint32_t codePage, std::string& utf8);
bool ConvertFromUtf8(const std::string& utf8, uint32_t codePage, std::string& encoded);

}  // namespace platform
