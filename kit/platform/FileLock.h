// An advisory lock across processes: what keeps two games sharing one save folder from losing
// each other's saves.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// An exclusive advisory lock on a lock file, held from construction until destruction. Every game
// that saves into the same folder takes it around its read-merge-write of a table, so two of them
// never merge into the same old table. The wait is bounded: a process that holds the lock for
// longer (stopped in a debugger, say) cannot make another game hang.
class FileLock {
public:
    // Creates the lock file when it is missing (never through a link, never a FIFO or a device)
    // and waits up to `waitMilliseconds` for the lock.
    FileLock(const std::string& lockPath, int waitMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // true when the lock was taken; false when the file could not be made or the wait ran out.
    bool Held() const { return Held_; }
    // true when another process held the lock for the whole wait.
    bool TimedOut() const { return TimedOut_; }

private:
    intptr_t Handle = -1;
    bool Held_ = false;
    bool TimedOut_ = false;
};

}  // namespace platform
