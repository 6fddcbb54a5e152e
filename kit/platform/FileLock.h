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
    // and waits up to `waitMilliseconds` for the lock. When something else has the lock file's
    // name (a link, a FIFO, a folder, a file that cannot be opened), every game takes the same
    // stand-in lock instead, so they still take turns: the folder that holds the name on Linux
    // and in the page, a named mutex of the session for that path on Windows.
    FileLock(const std::string& lockPath, int waitMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // true when the lock, or its stand-in, was taken; false when neither could be had (Failure
    // says why) or the wait ran out.
    bool Held() const { return Held_; }
    // true when another process held the lock for the whole wait.
    bool TimedOut() const { return TimedOut_; }
    // true when the stand-in was taken because the lock file's name could not serve.
    bool StandIn() const { return StandIn_; }
    // The system's reason when no lock could be taken at all; empty otherwise.
    const std::string& Failure() const { return Failure_; }

private:
    // Waits for the lock on an open handle; the platform's own.
    void Wait(int waitMilliseconds);

    intptr_t Handle = -1;  // the lock file, or the stand-in (a folder; on Windows a mutex)
    bool Held_ = false;
    bool TimedOut_ = false;
    bool StandIn_ = false;
    std::string Failure_;
};

}  // namespace platform
