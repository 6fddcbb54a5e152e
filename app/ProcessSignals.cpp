#include "app/ProcessSignals.h"

#include <csignal>

namespace {

// raise is safe in a signal handler; the window's SIGTERM handler only marks the window closed.
void EndAsTerminated(int) { std::raise(SIGTERM); }

}  // namespace

void EndGameOnHangUp() {
    struct sigaction action {};
    action.sa_handler = EndAsTerminated;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

void SurviveFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
