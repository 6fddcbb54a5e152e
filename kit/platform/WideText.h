// UTF-8 inside the game, UTF-16 at the Windows boundary: the conversions every Windows file of the
// seam needs.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// An invalid sequence becomes U+FFFD; it then names no file the game made.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// Makes `path` absolute-safe for the wide calls: forward slashes become backslashes.
std::wstring WidePath(const std::string& path);

}  // namespace platform
