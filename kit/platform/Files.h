// The file system as the game and its tools use it. Paths are UTF-8 on every platform; each
// platform's file turns them into what its system calls take.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class EntryKind { Missing, Regular, Folder, Other };

struct Entry {
    EntryKind Kind = EntryKind::Missing;
    int64_t Size = 0;          // of a regular file
    // The owner/group/other bits in POSIX form, on every platform: Linux and the page give the
    // file's mode bits; Windows, whose files have none, gives 0444 for a file with the read-only
    // attribute and 0666 for any other file or folder (as its C runtime does). 0 when Missing.
    unsigned Permissions = 0;
};

// Tells one file on disk from another: a file replaced under the same name has another identity.
struct FileIdentity {
    uint64_t Device = 0;
    uint64_t Node = 0;
    int64_t Size = 0;
    int64_t Modified = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The folder part of a path with '/' separators: "." for a bare name, "/" for a name at the root.
inline std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The identity of what a read of `path` would find; nothing when there is nothing to read.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// How many whole seconds ago the file or folder at `path` was last written (negative when its
// time is ahead of the clock); nothing when it cannot be looked at.
std::optional<int64_t> SecondsSinceModified(const std::string& path);

// What a read of `path` would find (links followed); Missing only when nothing has that name,
// Other also when the name cannot be looked at.
Entry Inspect(const std::string& path);
// What the name itself is: a symbolic link is Other, whatever it points to.
Entry InspectName(const std::string& path);

// The names in a folder, without "." and ".."; empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// Makes one folder; `privateToUser` keeps others out where the system can say so. True when the
// folder was made or already is one.
bool MakeFolder(const std::string& path, bool privateToUser);

// A new folder, private to the user, named `prefix` + a unique suffix; its path, or empty when
// none could be made.
std::string MakeUniqueFolder(const std::string& prefix);

bool RemoveFile(const std::string& path);

// Whether this process may read, or write, the file or folder at `path` (write a folder: make
// files in it).
bool MayRead(const std::string& path);
bool MayWrite(const std::string& path);

// Whether `path` names its place without the working folder: a leading slash on Linux; on
// Windows also a drive with a slash or a network share.
bool IsAbsolute(const std::string& path);

// Makes `path` the working folder; false when it cannot be entered.
bool EnterFolder(const std::string& path);
// The working folder as an absolute path; empty when it cannot be told.
std::string WorkingFolder();

// A regular file opened for reading. Opening never waits on a FIFO or a device: anything but a
// regular file is refused on what was opened, not on an earlier look at the name.
class InputFile {
public:
    static std::unique_ptr<InputFile> OpenRegular(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int64_t Size() const { return Identity.Size; }
    const FileIdentity& Id() const { return Identity; }
    // Up to `n` bytes from `offset`, without a shared file position, so threads may read at once.
    // Fewer bytes only at the end of the file or on a read error.
    size_t ReadAt(int64_t offset, void* dst, size_t n) const;

private:
    InputFile(intptr_t handle, const FileIdentity& identity) : Handle(handle), Identity(identity) {}
    intptr_t Handle;
    FileIdentity Identity;
};

// Replaces the content of `path` so that a crash, a power cut or a full disk leaves either the
// old content or the new one: a fresh file named `tempPrefix` + a unique suffix is written beside
// it, given `permissions`, flushed to disk, renamed over `path` (replacing whatever name is there,
// link or not), and the folder is flushed. On false nothing at `path` changed, the temporary file
// is gone and `error` holds the system's reason.
// `permissions` are read as Entry::Permissions are written, so that passing on the replaced file's
// keeps what it allowed: on Linux and in the page they are the new file's mode bits exactly; on
// Windows the new file is read-only exactly when the owner's write bit (0200) is clear.
// `mayReplace`, when given, is asked once the new file is on disk, just before the rename: false
// leaves `path` as it is (Refused), as a failure does.
enum class Replaced { Done, Failed, Refused };
Replaced ReplaceFile(const std::string& path, const std::string& tempPrefix, std::string_view content,
                     unsigned permissions, std::string& error, const std::function<bool()>& mayReplace = nullptr);

// Writes `content` to `relativePath` (components separated by '/') below `folder`, making the
// folders on the way, without following any link met: a link already there, to a folder or a file
// outside, makes the write fail instead of going through it. A FIFO or a device in the file's
// place is refused too, without blocking.
bool WriteInside(const std::string& folder, const std::string& relativePath, std::string_view content);

// A new file at `path`, open for writing in binary: whatever had the name (a file left by a killed
// run, a link) is removed first, never written through. nullptr when it cannot be made.
std::FILE* CreateFresh(const std::string& path);

// `path` opened as std::fopen opens it with `mode`. Names are UTF-8 on every system; Windows's
// narrow calls would read them in the legacy code page and miss a player's folder named in Japanese.
std::FILE* OpenStream(const std::string& path, const char* mode);

// `path` as the standard library's path, for the streams of <fstream>, which on Windows likewise
// take a narrow name in the legacy code page.
std::filesystem::path PathOf(const std::string& path);

// The length of the unique suffix ReplaceFile adds to `tempPrefix`.
size_t TempSuffixLength();

// The system's text for the last failed call of this thread (errno or its counterpart).
std::string LastErrorText();

}  // namespace platform
