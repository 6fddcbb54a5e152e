#include "save/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "kit/KitDesktop.h"

namespace {

constexpr mode_t DefaultMode = 0644;
// mkostemp's random characters.
constexpr size_t TempRandomLength = 6;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Hidden, so that a file left by a process killed mid-write is not mistaken for a table.
std::string TempPrefixFor(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
}

std::string TempPatternFor(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + TempPrefixFor(path) + std::string(TempRandomLength, 'X');
}

bool EnsureFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0755) == 0) return true;
    struct stat info {};
    if (errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    if (errno == EEXIST) errno = ENOTDIR;
    return false;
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

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void SayNotSaved(const char* path, int error) {
    std::fprintf(stderr, "hoshifuru: %s was not saved (%s)\n", path, std::strerror(error));
}

void SayLeftAlone(const char* path, const char* why) {
    static std::set<std::string> said;
    if (said.insert(path).second)
        std::fprintf(stderr, "hoshifuru: cannot keep %s there: it %s, so it is left as it is\n", path, why);
}

// What the file in `path`'s place allows: true with the mode for the new file, or false when it
// is a regular file that must be left alone.
bool ReplaceableMode(const char* path, mode_t& mode) {
    mode = DefaultMode;
    struct stat entry {};
    if (lstat(path, &entry) != 0) return true;
    struct stat target {};
    // A link is judged by what a read would open, but its target's mode is never taken over.
    if (stat(path, &target) != 0 || !S_ISREG(target.st_mode)) return true;
    if (S_ISREG(entry.st_mode)) mode = entry.st_mode & 0777;
    if (access(path, R_OK) != 0) {
        SayLeftAlone(path, "cannot be read");
        return false;
    }
    if (access(path, W_OK) != 0) {
        SayLeftAlone(path, "is read-only");
        return false;
    }
    return true;
}

// Writes the content to a fresh temporary file and moves it into place; errno tells why not.
bool ReplaceWith(const std::string& target, std::string_view content, mode_t mode) {
    std::string temp = TempPatternFor(target);
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temp.c_str(), target.c_str()) == 0) return true;
    const int error = !written ? writeError : errno;
    unlink(temp.c_str());
    errno = error;
    return false;
}

}  // namespace

bool WriteFileAtomically(const char* path, std::string_view content) {
    if (path == nullptr || *path == '\0') return false;
    const std::string target = KitSavePath(path);
    const std::string folder = FolderOf(target);
    mode_t mode = DefaultMode;
    if (!ReplaceableMode(target.c_str(), mode)) return false;
    if (!EnsureFolder(folder) || !ReplaceWith(target, content, mode)) {
        SayNotSaved(path, errno);
        return false;
    }
    // The rename is done and visible; syncing the folder only makes it survive a power cut, so a
    // failure here cannot bring the old file back and is not reported as one.
    SyncFolder(folder);
    return true;
}

void RemoveUnfinishedWrites(const char* path) {
    const std::string target = KitSavePath(path);
    const std::string prefix = TempPrefixFor(target);
    const size_t nameLength = prefix.size() + TempRandomLength;
    DIR* dir = opendir(FolderOf(target).c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (name.size() != nameLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}
