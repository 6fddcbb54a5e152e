// This process and others: what concurrent games need to leave each other's files alone.
#pragma once

namespace platform {

int ProcessId();

// Makes `argc` and `argv` the program's arguments in UTF-8 (kept for the life of the process),
// as the rest of the game takes every text. Windows hands main() its arguments in the system's
// legacy code page, in which a Japanese folder name may not even be expressible; Linux hands them
// over as they are.
void UseUtf8Arguments(int& argc, char**& argv);

// Calls `handler` with the signal's number when the process is asked to stop (SIGTERM, SIGINT,
// or the system's counterparts). The handler may only set a flag.
void CatchStopRequests(void (*handler)(int));
// Ends the process by that request, as if it had not been caught.
[[noreturn]] void EndByStopRequest(int request);

// From now on a hang-up (the terminal the game was started from was closed) ends the game as a
// stop request does, which the kit's window takes as a close, so that the session ends as usual
// and a change of settings not yet written is written.
void EndGameOnHangUp();

// From now on a write past the file-size limit fails with an error, which the save reports as not
// saved, instead of ending the game.
void SurviveFileSizeLimit();

// The process's resident memory in kilobytes, -1 when the system does not say.
long ResidentKilobytes();
// Whether a process of that id runs (or may run: when the system will not say, true).
bool ProcessAlive(int id);

}  // namespace platform
