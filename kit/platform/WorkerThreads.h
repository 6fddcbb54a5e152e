// Whether work can be handed to a thread of its own: so on the desktop; not in a page served
// without cross-origin isolation (the browser edition is built without threads, so it runs from
// any static web server). Work that would wait for a thread is done on the spot there.
#pragma once

#include <future>

namespace platform {

bool HasWorkerThreads();

// How std::async is to run work that is wanted later: on a thread of its own where there are
// threads, else deferred until its result is asked for.
inline std::launch LaterWork() { return HasWorkerThreads() ? std::launch::async : std::launch::deferred; }

}  // namespace platform
