// Replacing a small saved file so that a crash, a power cut or a full disk leaves either the old
// content or the new one on disk, never a truncated mix.
#pragma once

#include <memory>
#include <string_view>

namespace platform {
class FileLock;
}

// Writes `content` to a new file beside `path`, flushes it to disk, renames it over `path` and
// flushes the folder. Creates the folder (one level, such as "data/") when it is missing. The new
// file is always a fresh one: a link in the file's place is replaced, never written through. It
// takes the permission bits of the regular file it replaces (never the set-uid, set-gid or sticky
// bits), else 0644. An existing file that this process may not write or may not read is left
// alone: a read-only table is meant to stay, and one that cannot be read would lose what it holds;
// so is anything but a regular file where a read would look (a FIFO, a device, a folder, or a
// link to one), as the settings file is. Returns true once the new content has taken the old one's place; on
// false the old file is untouched, and one line on standard error and a notice for the screen
// (save/SaveNotices.h) say so (for a file left alone, once per file).
bool WriteFileAtomically(const char* path, std::string_view content);

// Removes what writers killed while replacing `path` left behind: regular files named like this
// writer's hidden temporaries beside it whose writing process is gone. The file of a save another
// game is making right now stays, as does everything else in the folder.
void RemoveUnfinishedWrites(const char* path);

// Held around a read-merge-write of a saved file, so that games sharing a save folder take turns
// and none merges into a table another is replacing. The lock is a hidden file beside the saved
// one (".NAME.lock"). A game that has waited a few seconds for it says so and goes on without it.
class SaveLock {
public:
    explicit SaveLock(const char* path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    std::unique_ptr<platform::FileLock> Lock;
};
