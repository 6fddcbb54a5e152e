#include "save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "kit/KitDesktop.h"

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string TempPatternFor(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Hidden, so that a file left by a process killed mid-write is not mistaken for a table.
    return folder + "." + name + ".XXXXXX";
}

bool EnsureFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0755) == 0) return true;
    struct stat info {};
    return errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The new file keeps the permissions of the one it replaces.
mode_t ModeFor(const char* path) {
    struct stat info {};
    if (stat(path, &info) == 0) return info.st_mode & 07777;
    return 0644;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool WriteFileAtomically(const char* path, std::string_view content) {
    if (path == nullptr || *path == '\0') return false;
    const std::string target = KitSavePath(path);
    const std::string folder = FolderOf(target);
    if (!EnsureFolder(folder)) return false;
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;

    std::string temp = TempPatternFor(target);
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, content) && fchmod(fd, ModeFor(target.c_str())) == 0 && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The rename is done and visible; syncing the folder only makes it survive a power cut, so a
    // failure here cannot bring the old file back and is not reported as one.
    SyncFolder(folder);
    return true;
}
