// The one way make-data reports a problem: the file it concerns and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

class MakeError : public std::runtime_error {
public:
    MakeError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what) {}
};

// A message as it can go to a terminal: a quoted piece of a broken source may hold any bytes, and
// control bytes or broken UTF-8 would be taken by the terminal as commands. Those bytes are
// written as \xNN; well-formed UTF-8 (Japanese names included) stays as it is.
std::string PrintableMessage(const std::string& message);
