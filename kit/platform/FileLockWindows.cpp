#include "kit/platform/FileLock.h"

#include <windows.h>

#include <chrono>
#include <thread>

#include "kit/platform/WideText.h"

namespace platform {

namespace {

constexpr auto RetryPause = std::chrono::milliseconds(5);

}  // namespace

// The file is opened without following a link in its place and shared for everything, so that
// other games can open it to wait on it; a named pipe or a device is refused as on Linux.
FileLock::FileLock(const std::string& lockPath, int waitMilliseconds) {
    HANDLE file = CreateFileW(WidePath(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    Handle = reinterpret_cast<intptr_t>(file);
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // One byte far past any content stands for the whole file: Windows locks ranges, not files.
    for (;;) {
        OVERLAPPED at{};
        at.OffsetHigh = 0x7fffffff;
        if ((Held_ = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))) return;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) return;
        if ((TimedOut_ = std::chrono::steady_clock::now() >= deadline)) return;
        std::this_thread::sleep_for(RetryPause);
    }
}

FileLock::~FileLock() {
    // Closing the handle releases the lock.
    if (Handle != -1) CloseHandle(reinterpret_cast<HANDLE>(Handle));
}

}  // namespace platform
