#include "TestKit.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "kit/Kit.h"
#include "kit/KitHeadless.h"

void EnsureHeadlessKit() {
    static bool started = false;
    if (started) return;
    started = true;
    KitUseHeadless(KitHeadlessOptions{});
    KitSetLogOutput(0);
    KitInit();
    KitSetDrawScreen(-2);
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& dir) : Previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() { std::filesystem::current_path(Previous); }
