/*
 * Threadless builds: LaterWork then defers each piece of work until its result is asked for.
 */
#include "kit/platform/WorkerThreads.h"

namespace platform {

bool HasWorkerThreads() { return false; }

}  // namespace platform
