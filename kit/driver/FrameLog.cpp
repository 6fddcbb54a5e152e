/*
 * Stamps each presented frame with wall-clock and processor time, keeps the stamps in memory, and
 * writes them all out only when the log is destroyed.
 */
#include "kit/driver/FrameLog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kit/platform/Files.h"

namespace kit {

FrameLog::FrameLog() {
    // Read once, at construction; an unset variable leaves Path empty, which turns off both
    // recording and writing.
    if (const char* path = std::getenv("HOSHI_FRAME_LOG")) Path = path;
}

namespace {

int64_t Nanoseconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    // Seconds scaled to nanoseconds plus the nanosecond part; 2 s and 500 ns give 2000000500.
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

void FrameLog::Presented() {
    if (Path.empty()) return;
    Times.push_back({Nanoseconds(CLOCK_REALTIME), Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)});
}

FrameLog::~FrameLog() {
    if (Path.empty()) return;
    std::FILE* file = platform::OpenStream(Path, "w");
    if (!file) return;
    for (const Moment& t : Times)
        std::fprintf(file, "%lld %lld\n", static_cast<long long>(t.Wall), static_cast<long long>(t.Processor));
    std::fclose(file);
}

}  // namespace kit
