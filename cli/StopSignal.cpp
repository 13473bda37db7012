// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StopSignal.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>

namespace kivo::cli {
namespace {

// A handler may do no more than set a flag of this type.
volatile std::sig_atomic_t received = 0;

// A later signal overwrites an earlier one, so the last one to arrive is the one reported.
void rememberSignal(int signal) { received = signal; }

int requester = -1;

bool requesterGone()
{
    // A timeout of 0 makes the poll a look that never waits; POLLHUP and POLLERR come back even
    // though only POLLRDHUP is asked for.
    pollfd watched{requester, POLLRDHUP, 0};
    return requester >= 0 && ::poll(&watched, 1, 0) > 0 &&
           (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

} // namespace

void catchStopSignals()
{
    // sa_flags stays 0, with no SA_RESTART, so a blocking call that the signal interrupts fails
    // with EINTR instead of carrying on.
    struct sigaction action {};
    action.sa_handler = rememberSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int stopSignal() { return received; }

void setRunRequester(int fd) { requester = fd; }

bool runStopped() { return stopSignal() != 0 || requesterGone(); }

// SIGTERM (15) gives 143, and a requester that hung up with no signal gives 128 + SIGHUP, 129.
int stoppedRunStatus() { return 128 + (stopSignal() != 0 ? stopSignal() : SIGHUP); }

void ExitAfterShutdown::endProcess(int)
{
    if (lastWords_)
        lastWords_();
    if (cleanup_)
        cleanup_();
    // A stop signal overrides status_, so SIGINT (2) exits with 130 whatever status the run was
    // given.
    std::exit(stopSignal() != 0 ? 128 + stopSignal() : status_);
}

} // namespace kivo::cli
