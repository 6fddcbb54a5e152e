#include "kit/driver/FrameLog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kit {

FrameLog::FrameLog() {
    if (const char* path = std::getenv("HOSHI_FRAME_LOG")) Path = path;
}

void FrameLog::Presented() {
    if (Path.empty()) return;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    Times.push_back(static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec);
}

FrameLog::~FrameLog() {
    if (Path.empty()) return;
    std::FILE* file = std::fopen(Path.c_str(), "w");
    if (!file) return;
    for (int64_t t : Times) std::fprintf(file, "%lld\n", static_cast<long long>(t));
    std::fclose(file);
}

}  // namespace kit
