// Shared by the unit tests: the headless kit, started once per test process, and scripted keys.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Whether the tests run on glibc, whose rand() and maths the game's own numbers were taken from.
#if defined(__GLIBC__)
constexpr bool CLibraryIsGlibc = true;
#else
constexpr bool CLibraryIsGlibc = false;
#endif

// Starts the headless kit (no window, no audio device) on first use, and again when a test that
// ran its own session ended it.
void EnsureHeadlessKit();
// Ends the kit, so that no picture loaded so far is remembered, and starts it again.
void RestartHeadlessKit();

// Width and height from a PNG file's header; {0, 0} when the file is too short to hold one.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path);

// Makes a fresh empty folder under the system's temporary folder and returns its path.
std::string MakeTempDir(const std::string& prefix);

// Changes the working directory for the lifetime of the object.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::string& dir);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::string Previous;
};
