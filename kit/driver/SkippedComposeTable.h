// The game reads its keys by scan code and takes no typed text, so the X input method SDL opens
// at start-up has nothing to do for it; opening it parses the locale's whole compose table, which
// is the larger part of SDL's video start under a UTF-8 locale.
#pragma once

#include <optional>
#include <string>

namespace kit {

// While alive, libX11 is pointed at an empty compose table; the user's setting comes back after.
// Changes the environment: make it only while no other thread of the process runs.
class SkippedComposeTable {
public:
    SkippedComposeTable();
    ~SkippedComposeTable();
    SkippedComposeTable(const SkippedComposeTable&) = delete;
    SkippedComposeTable& operator=(const SkippedComposeTable&) = delete;

private:
    std::optional<std::string> Previous;
};

}  // namespace kit
