#include "kit/platform/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

FolderWatch::FolderWatch(const std::string& folder) {
    Handle = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Handle < 0) return;
    // A new device file is made first and given its permissions afterwards; either may be the
    // moment the pad becomes usable.
    Watch = inotify_add_watch(Handle, folder.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO);
}

FolderWatch::~FolderWatch() {
    if (Handle >= 0) close(Handle);
}

bool FolderWatch::Changed() {
    if (Watch < 0) return false;
    alignas(inotify_event) char events[4096];
    bool any = false;
    while (read(Handle, events, sizeof events) > 0) any = true;
    return any;
}

}  // namespace platform
