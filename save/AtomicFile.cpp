#include "save/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "kit/KitDesktop.h"
#include "save/FileLock.h"

namespace {

constexpr mode_t DefaultMode = 0644;
// mkostemp's random characters.
constexpr size_t TempRandomLength = 6;
// A save holds its table's lock for milliseconds; a game that waits longer than this for it goes
// on without it rather than hang at the end of a run.
constexpr int LockWaitMilliseconds = 5000;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Hidden, so that a file left by a process killed mid-write is not mistaken for a table.
std::string TempPrefixFor(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
}

std::string FolderPrefixOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The writer's process id is in the name, so that a game starting while another one saves can
// tell that other game's file from one whose writer was killed.
std::string TempPatternFor(const std::string& path) {
    return FolderPrefixOf(path) + TempPrefixFor(path) + std::to_string(CurrentProcessId()) + "." +
           std::string(TempRandomLength, 'X');
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool AllAlphanumeric(const std::string& text) {
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Whether `rest`, what follows the temporary prefix in a name, is the name of a write whose writer
// is gone: "PID.XXXXXX" with no such process any more, or a bare "XXXXXX" (the names of older
// games, which could not say their writer).
bool LeftByGoneWriter(const std::string& rest) {
    if (rest.size() == TempRandomLength) return AllAlphanumeric(rest);
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || rest.size() - dot - 1 != TempRandomLength) return false;
    const std::string pid = rest.substr(0, dot);
    if (!AllDigits(pid) || pid.size() > 9 || !AllAlphanumeric(rest.substr(dot + 1))) return false;
    return !ProcessIsAlive(std::stoi(pid));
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

// Makes the folder when it is missing, so that the first two saves into a new folder take turns too.
std::string PrepareLockFor(const char* path) {
    const std::string target = KitSavePath(path);
    EnsureFolder(FolderOf(target));
    return FolderPrefixOf(target) + TempPrefixFor(target) + "lock";
}

}  // namespace

bool WriteFileAtomically(const char* path, std::string_view content) {
    if (path == nullptr || *path == '\0') return false;
    const std::string target = KitSavePath(path);
    const std::string folder = FolderOf(target);
    mode_t mode = DefaultMode;
    // Messages name the file where it is on disk, which is what the player can go and look at.
    if (!ReplaceableMode(target.c_str(), mode)) return false;
    if (!EnsureFolder(folder) || !ReplaceWith(target, content, mode)) {
        SayNotSaved(target.c_str(), errno);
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
    DIR* dir = opendir(FolderOf(target).c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (name.compare(0, prefix.size(), prefix) != 0 || !LeftByGoneWriter(name.substr(prefix.size()))) continue;
        if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

SaveLock::SaveLock(const char* path) : Lock(PrepareLockFor(path), LockWaitMilliseconds) {
    if (Lock.TimedOut())
        std::fprintf(stderr, "hoshifuru: another game has been saving %s for too long; saving without waiting\n",
                     KitSavePath(path).c_str());
}
