/*
 * Handles processes on POSIX systems: ids, liveness checked by sending signal 0, handlers for stop
 * requests and hang-ups, ignoring SIGXFSZ, and resident memory read from /proc. A hang-up raises
 * SIGTERM, so whatever handler CatchStopRequests installed takes it as a stop request.
 */
#include "kit/platform/Processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace platform {

namespace {

// raise is safe in a signal handler; the window's SIGTERM handler only marks the window closed.
void EndAsTerminated(int) { std::raise(SIGTERM); }

}  // namespace

int ProcessId() { return static_cast<int>(getpid()); }

void UseUtf8Arguments(int&, char**&) {}

bool ProcessAlive(int id) {
    if (id <= 0) return false;
    // EPERM: it runs, under another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

void CatchStopRequests(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void EndByStopRequest(int request) {
    // The default action is restored first, so the raise ends the process instead of reaching the
    // caught handler again.
    std::signal(request, SIG_DFL);
    std::raise(request);
    // Reached only if the raise does not end the process; 128 plus the signal's number is the
    // shell's exit code for death by signal.
    _exit(128 + request);
}

void EndGameOnHangUp() {
    struct sigaction action {};
    action.sa_handler = EndAsTerminated;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void SurviveFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

long ResidentKilobytes() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(statm);
    // statm counts pages: 3000 resident pages of 4096 bytes give 3000 * 4 = 12000 kilobytes.
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace platform
