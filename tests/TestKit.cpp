/*
 * Keeps one headless kit session for the whole test process, remembered in a process-wide flag.
 * The session is started on demand, started again when a test has ended it, and ended after the
 * last test by a gtest environment. Also holds small file helpers: reading a PNG's size, making a
 * temporary folder and changing the working directory for one scope.
 */
#include "TestKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>

#include "kit/Kit.h"
#include "kit/KitHeadless.h"

namespace {

bool KitStarted = false;

// Shuts the kit down after the last test, so that the leak checker sees only real leaks.
class HeadlessKitEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (KitStarted) KitEnd();
        KitStarted = false;
    }
};

// Registered during static initialisation, before the tests run; gtest takes ownership of the
// environment object.
const auto* const KitEnvironment = ::testing::AddGlobalTestEnvironment(new HeadlessKitEnvironment);

}  // namespace

void EnsureHeadlessKit() {
    // Clearing the screen fails only when no session is running.
    if (KitStarted && KitClearScreen() == 0) return;
    KitStarted = true;
    KitUseHeadless(KitHeadlessOptions{});
    KitSetLogOutput(0);
    KitInit();
    KitSetDrawScreen(-2);
}

void RestartHeadlessKit() {
    KitEnd();
    KitStarted = false;
    EnsureHeadlessKit();
}

std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
    auto word = [&header](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | header[at + i];
        return v;
    };
    // A PNG starts with an 8-byte signature and the IHDR chunk, whose width and height are the
    // big-endian words at bytes 16 and 20; bytes 00 00 02 80 read as 640.
    return {word(16), word(20)};
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so the returned pattern is
    // the folder actually made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& dir) : Previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() { std::filesystem::current_path(Previous); }
