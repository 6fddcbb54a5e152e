/*
 * Threaded builds: LaterWork runs each piece of work on a thread of its own.
 */
#include "kit/platform/WorkerThreads.h"

namespace platform {

bool HasWorkerThreads() { return true; }

}  // namespace platform
