// Files that copies of the game running side by side share without one lock over them. On the
// desktop, games take turns at a file under a lock beside it (FileLock.h), so a replace made under
// that lock is final. A page's tabs share the browser's storage, which no lock of the file system
// reaches: each tab works on its own copy of the files, so the file a tab replaced may meet, in the
// storage, one another tab stored after this tab read it.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Says that `path` was just replaced by what `redo` makes of the file as it is. On the page, when
// `path` is kept in the browser's storage, `redo` is kept until the storage holds this replace; if
// another tab stored the file first, the page puts that tab's file in place and calls `redo` again
// (which says this once more). Elsewhere nothing is kept.
void RedoUntilStored(const std::string& path, std::function<void()> redo);

}  // namespace platform
