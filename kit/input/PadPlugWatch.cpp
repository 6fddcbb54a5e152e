#include "kit/input/PadPlugWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace kit {

PadPlugWatch::PadPlugWatch(const std::string& folder) {
    Fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Fd < 0) return;
    // A new device file is made first and given its permissions afterwards; either may be the
    // moment the pad becomes usable.
    Watch = inotify_add_watch(Fd, folder.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO);
}

PadPlugWatch::~PadPlugWatch() {
    if (Fd >= 0) close(Fd);
}

bool PadPlugWatch::Plugged() {
    if (Watch < 0) return false;
    alignas(inotify_event) char events[4096];
    bool any = false;
    while (read(Fd, events, sizeof events) > 0) any = true;
    return any;
}

}  // namespace kit
