#include "save/FileLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

constexpr auto RetryPause = std::chrono::milliseconds(5);

}  // namespace

FileLock::FileLock(const std::string& lockPath, int waitMilliseconds) {
    // Non-blocking, so that a FIFO put in the lock file's place cannot stop the game at the open.
    Descriptor = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (Descriptor < 0) return;
    struct stat info {};
    if (fstat(Descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (!(Held_ = flock(Descriptor, LOCK_EX | LOCK_NB) == 0)) {
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if ((TimedOut_ = std::chrono::steady_clock::now() >= deadline)) return;
        std::this_thread::sleep_for(RetryPause);
    }
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (Descriptor >= 0) close(Descriptor);
}

int CurrentProcessId() { return static_cast<int>(getpid()); }

bool ProcessIsAlive(int pid) {
    if (pid <= 0) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
