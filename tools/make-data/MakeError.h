// The one way make-data reports a problem: the file it concerns and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

class MakeError : public std::runtime_error {
public:
    MakeError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what) {}
};
