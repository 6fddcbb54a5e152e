// --help and --version, answered alike by every program of ours: a first argument of --help prints
// the usage on standard output, --version the name and release; both then end the program with 0.
#pragma once

#include <cstdio>
#include <cstring>

#include "app/Version.h"

// -1 when the first argument is neither; otherwise the exit status, after printing.
inline int AnswerStandardOption(int argc, char** argv, const char* program, const char* usage) {
    if (argc < 2) return -1;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", program, GameVersion);
        return 0;
    }
    return -1;
}
