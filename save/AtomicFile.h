// Replacing a small saved file so that a crash, a power cut or a full disk leaves either the old
// content or the new one on disk, never a truncated mix.
#pragma once

#include <string_view>

// Writes `content` to a new file beside `path`, flushes it to disk, renames it over `path` and
// flushes the folder. Creates the folder (one level, such as "data/") when it is missing. An
// existing file that this process may not write is left alone, as a read-only table is meant to
// stay. Returns true once the new content has taken the old one's place; on false the old file is
// untouched.
bool WriteFileAtomically(const char* path, std::string_view content);
