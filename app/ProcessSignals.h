// The operating system's signals that would otherwise end the game without its saves: a closed
// terminal and a file-size limit.
#pragma once

// From now on a hang-up (SIGHUP: the terminal the game was started from was closed) ends the game
// as SIGTERM does, which the kit's window takes as a close, so that the session ends as usual and
// a change of settings not yet written is written.
void EndGameOnHangUp();

// From now on a write past the file-size limit (RLIMIT_FSIZE) fails with an error, which the save
// reports as not saved, instead of SIGXFSZ ending the game.
void SurviveFileSizeLimit();
