// Replacing a small saved file so that a crash, a power cut or a full disk leaves either the old
// content or the new one on disk, never a truncated mix.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
// writer's hidden temporaries beside it, untouched for ten minutes, whose writing process is gone.
// The file of a save another game is making right now stays, even a game whose process id means
// nothing here (another machine or container sharing the folder), as does everything else.
void RemoveUnfinishedWrites(const char* path);

// Says once, on standard error and on the screen, that the save folder could not be made (`why`):
// nothing will be kept. A save that later fails because that folder is still missing says nothing
// more, so the player reads it in one line, not once more for every table.
void SayNoSaveFolder(const std::string& folder, const std::string& why);

// Saves what `merge` makes of the file as it is on disk (it reads the file itself; nothing when it
// returns no content): games sharing the save folder take turns at it, under a lock beside it
// (".NAME.lock", waited for a few seconds at most). And whether or not the lock was had, the new
// file takes the old one's place only if the old one is still the one merged into; otherwise it is
// merged again, so that no save another game made meanwhile is dropped (one whose lock wait ran
// out, or one that stalled while it held the lock). Where games share a file without a lock (a
// page's tabs), `merge` may be called again later, over what another game stored: it must own what
// it captures. Messages as WriteFileAtomically's.
bool SaveMerged(const char* path, const std::function<std::optional<std::string>()>& merge);
