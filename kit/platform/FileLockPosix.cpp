#include "kit/platform/FileLock.h"

#include "kit/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace platform {

namespace {

constexpr auto RetryPause = std::chrono::milliseconds(5);

// The lock file, or -1 when its name holds something that cannot serve as one.
int OpenLockFile(const std::string& lockPath) {
    // Non-blocking, so that a FIFO put in the lock file's place cannot stop the game at the open.
    const int fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    close(fd);
    return -1;
}

}  // namespace

FileLock::FileLock(const std::string& lockPath, int waitMilliseconds) {
    int fd = OpenLockFile(lockPath);
    if (fd < 0) {
        // Every game that meets the same odd name locks the same folder, so they still take turns.
        fd = open(FolderOf(lockPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            Failure_ = std::strerror(errno);
            return;
        }
        StandIn_ = true;
    }
    Handle = fd;
    Wait(waitMilliseconds);
}

void FileLock::Wait(int waitMilliseconds) {
    const int fd = static_cast<int>(Handle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (!(Held_ = flock(fd, LOCK_EX | LOCK_NB) == 0)) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            Failure_ = std::strerror(errno);
            return;
        }
        if ((TimedOut_ = std::chrono::steady_clock::now() >= deadline)) return;
        std::this_thread::sleep_for(RetryPause);
    }
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (Handle >= 0) close(static_cast<int>(Handle));
}

}  // namespace platform
