/*
 * Carries out file work with POSIX calls: looking up what a path names, listing and making
 * folders, reading a regular file at chosen offsets, and writing files. Lookups go through stat or
 * lstat and one helper that turns the result into an Entry, so a missing name and an unreadable
 * one are told apart the same way everywhere. A replaced file is written to a fresh temporary
 * beside it, synced, then renamed over the target, so the name gives either the old content or the
 * new. Failures come back as false, null or empty, with errno left for LastErrorText to describe.
 */
#include "kit/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstring>

namespace platform {

namespace {

// mkostemp's random characters.
constexpr size_t TempRandomLength = 6;

// Must run right after the stat call, before anything else can change errno; EACCES, for example,
// gives Other, while ENOENT keeps the Entry's default kind.
Entry EntryOf(int result, const struct stat& info) {
    Entry entry;
    // Only a name that is not there is missing; one that cannot be looked at is something else.
    if (result != 0) {
        if (errno != ENOENT && errno != ENOTDIR) entry.Kind = EntryKind::Other;
        return entry;
    }
    entry.Kind = S_ISREG(info.st_mode) ? EntryKind::Regular : S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
    // Only regular files report a size; folders and anything else report 0.
    entry.Size = S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : 0;
    // Keeps the nine rwx bits only; a mode of 0100644 gives 0644.
    entry.Permissions = static_cast<unsigned>(info.st_mode & 0777);
    return entry;
}

// A time of 2 s and 500 ns becomes 2000000500.
FileIdentity IdentityFrom(const struct stat& info) {
    // To the nanosecond: two saves in one second must tell apart, even when the second one's file
    // took the first one's freed inode.
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// write may take fewer bytes than asked, so the rest is retried until all is written; any error
// other than EINTR returns false with errno kept.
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

// Syncing the folder is what makes a rename inside it last; its errors are ignored.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

// Follows links, so this is the identity of what the link points at.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return IdentityFrom(info);
}

// The age of the name itself, not a link's target; negative if the time is in the future.
std::optional<int64_t> SecondsSinceModified(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(info.st_mtime);
}

Entry Inspect(const std::string& path) {
    struct stat info {};
    const int result = stat(path.c_str(), &info);
    return EntryOf(result, info);
}

// A link is Other even when it points at a folder.
Entry InspectName(const std::string& path) {
    struct stat info {};
    const int result = lstat(path.c_str(), &info);
    Entry entry = EntryOf(result, info);
    if (result == 0 && S_ISLNK(info.st_mode)) entry.Kind = EntryKind::Other;
    return entry;
}

// Names come in readdir's order, unsorted; a folder that cannot be opened gives the same empty
// list as an empty one.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// An existing folder counts as made, so a second call succeeds; an existing non-folder fails with
// ENOTDIR for LastErrorText.
bool MakeFolder(const std::string& path, bool privateToUser) {
    if (mkdir(path.c_str(), privateToUser ? 0700 : 0755) == 0) return true;
    if (errno != EEXIST) return false;
    if (Inspect(path).Kind == EntryKind::Folder) return true;
    errno = ENOTDIR;
    return false;
}

std::string MakeUniqueFolder(const std::string& prefix) {
    std::string path = prefix + std::string(TempRandomLength, 'X');
    return mkdtemp(path.data()) ? path : std::string();
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool MayRead(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

bool MayWrite(const std::string& path) {
    // Making files in a folder takes entering it too.
    const int mode = Inspect(path).Kind == EntryKind::Folder ? W_OK | X_OK : W_OK;
    return access(path.c_str(), mode) == 0;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool EnterFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

// The buffer doubles on ERANGE from 4096; the last try is 2 MiB, since 1 MiB still passes the
// check, and any other error gives an empty string.
std::string WorkingFolder() {
    std::vector<char> cwd(4096);
    while (!getcwd(cwd.data(), cwd.size())) {
        if (errno != ERANGE || cwd.size() > (1u << 20)) return {};
        cwd.resize(cwd.size() * 2);
    }
    return cwd.data();
}

std::unique_ptr<InputFile> InputFile::OpenRegular(const std::string& path) {
    // Non-blocking, so that a FIFO put in a data file's place cannot stall the open; regular files
    // never block, so reads behave as usual once the flag is gone.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Checking the open descriptor, not the name, means a folder or device swapped in after the
    // name was looked at is still refused.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The identity comes from the same fstat, so it describes the file actually opened.
    return std::unique_ptr<InputFile>(new InputFile(fd, IdentityFrom(info)));
}

InputFile::~InputFile() { close(static_cast<int>(Handle)); }

// pread leaves the descriptor's offset alone, which is why this can be const; the count falls
// short of n only at end of file or on an error other than EINTR.
size_t InputFile::ReadAt(int64_t offset, void* dst, size_t n) const {
    size_t done = 0;
    while (done < n) {
        const ssize_t got = pread(static_cast<int>(Handle), static_cast<char*>(dst) + done, n - done,
                                  static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

Replaced ReplaceFile(const std::string& path, const std::string& tempPrefix, std::string_view content,
                     unsigned permissions, std::string& error, const std::function<bool()>& mayReplace) {
    std::string temp = tempPrefix + std::string(TempRandomLength, 'X');
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return error = std::strerror(errno), Replaced::Failed;
    // The permissions are set before the rename, so the target never shows mkostemp's own mode;
    // fsync puts the content on disk before the name points at it.
    const bool written = WriteAll(fd, content) && fchmod(fd, static_cast<mode_t>(permissions)) == 0 && fsync(fd) == 0;
    // errno is saved at once because close and later calls overwrite it.
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    // Asked last, once the content is safe on disk; an empty function means always replace, and a
    // refusal leaves error untouched.
    if (written && closed && mayReplace && !mayReplace()) {
        unlink(temp.c_str());
        return Replaced::Refused;
    }
    if (written && closed && rename(temp.c_str(), path.c_str()) == 0) {
        // The rename is done and visible; syncing the folder only makes it survive a power cut,
        // so a failure here cannot bring the old file back and is not one.
        SyncFolder(FolderOf(path));
        return Replaced::Done;
    }
    // Reports the first step that failed: the write, the close, or else the rename.
    error = std::strerror(!written ? writeError : !closed ? closeError : errno);
    unlink(temp.c_str());
    return Replaced::Failed;
}

bool WriteInside(const std::string& folder, const std::string& relativePath, std::string_view content) {
    int current = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    // Each folder is made, ignoring failure since it may exist, then entered by descriptor with
    // O_NOFOLLOW, so a link in a folder's place fails the walk.
    for (size_t slash; current >= 0 && (slash = relativePath.find('/', start)) != std::string::npos;
         start = slash + 1) {
        const std::string part = relativePath.substr(start, slash - start);
        mkdirat(current, part.c_str(), 0777);
        const int next = openat(current, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(current);
        current = next;
    }
    if (current < 0) return false;
    // O_NONBLOCK keeps a FIFO at the name from stalling the open; O_NOFOLLOW refuses a link.
    const int fd = openat(current, relativePath.c_str() + start,
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    close(current);
    if (fd < 0) return false;
    struct stat info {};
    // Truncating waits until the file is known to be regular, so nothing else opened here is cut.
    const bool done = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(fd, 0) == 0 && WriteAll(fd, content);
    // A failed close is a failed write too.
    return close(fd) == 0 && done;
}

std::FILE* CreateFresh(const std::string& path) {
    // Removing the name first, then O_EXCL, means no link or old file is written through; if the
    // name reappears in between, the open fails and null is returned.
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "wb");
    // Once fdopen succeeds the stream owns the descriptor.
    if (!file && fd >= 0) close(fd);
    return file;
}

std::FILE* OpenStream(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// Paths here are plain bytes, so the string is used as it stands.
std::filesystem::path PathOf(const std::string& path) { return path; }

size_t TempSuffixLength() { return TempRandomLength; }

std::string LastErrorText() { return std::strerror(errno); }

}  // namespace platform
