// This process and others: what concurrent games need to leave each other's files alone.
#pragma once

namespace platform {

int ProcessId();

// Calls `handler` with the signal's number when the process is asked to stop (SIGTERM, SIGINT,
// or the system's counterparts). The handler may only set a flag.
void CatchStopRequests(void (*handler)(int));
// Ends the process by that request, as if it had not been caught.
[[noreturn]] void EndByStopRequest(int request);

// The process's resident memory in kilobytes, -1 when the system does not say.
long ResidentKilobytes();
// Whether a process of that id runs (or may run: when the system will not say, true).
bool ProcessAlive(int id);

}  // namespace platform
