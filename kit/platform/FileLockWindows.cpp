#include "kit/platform/FileLock.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "kit/platform/Files.h"
#include "kit/platform/WideText.h"

namespace platform {

namespace {

constexpr auto RetryPause = std::chrono::milliseconds(5);

// The file is opened without following a link in its place and shared for everything, so that
// other games can open it to wait on it; a named pipe, a device, a folder or a link is refused.
HANDLE OpenLockFile(const std::string& lockPath) {
    HANDLE file = CreateFileW(WidePath(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
        !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return file;
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
}

// A mutex of the user's session named after the lock file's path (case folded, as Windows names
// files), so that every game meeting the same odd name takes the same one.
HANDLE OpenStandInMutex(const std::string& lockPath) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : lockPath) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\hoshifuru-save-%016llx", static_cast<unsigned long long>(hash));
    return CreateMutexW(nullptr, FALSE, name);
}

}  // namespace

FileLock::FileLock(const std::string& lockPath, int waitMilliseconds) {
    HANDLE handle = OpenLockFile(lockPath);
    if (handle == INVALID_HANDLE_VALUE) {
        handle = OpenStandInMutex(lockPath);
        if (handle == nullptr) {
            Failure_ = LastErrorText();
            return;
        }
        StandIn_ = true;
    }
    Handle = reinterpret_cast<intptr_t>(handle);
    Wait(waitMilliseconds);
}

void FileLock::Wait(int waitMilliseconds) {
    HANDLE handle = reinterpret_cast<HANDLE>(Handle);
    if (StandIn_) {
        // A mutex its owner left by ending is handed on, as a closed file's lock is.
        const DWORD waited = WaitForSingleObject(handle, static_cast<DWORD>(waitMilliseconds));
        Held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        TimedOut_ = waited == WAIT_TIMEOUT;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // One byte far past any content stands for the whole file: Windows locks ranges, not files.
    for (;;) {
        OVERLAPPED at{};
        at.OffsetHigh = 0x7fffffff;
        if ((Held_ = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))) return;
        const DWORD code = GetLastError();
        if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) {
            Failure_ = LastErrorText();
            return;
        }
        if ((TimedOut_ = std::chrono::steady_clock::now() >= deadline)) return;
        std::this_thread::sleep_for(RetryPause);
    }
}

FileLock::~FileLock() {
    if (Handle == -1) return;
    HANDLE handle = reinterpret_cast<HANDLE>(Handle);
    if (StandIn_ && Held_) ReleaseMutex(handle);
    // Closing the file's handle releases its lock.
    CloseHandle(handle);
}

}  // namespace platform
