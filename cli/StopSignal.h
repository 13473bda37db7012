// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/BusyHandler.h"
#include "core/app/ProcessExit.h"

#include <functional>

namespace kivo::cli {

// From now on SIGINT, SIGTERM and SIGHUP only ask the run to stop: a device exchange under way
// stops at its next read, a long run looks between its steps, and the panel then shuts down in
// order.
void catchStopSignals();
// The signal that asked to stop, or 0 while none has.
int stopSignal();

// The program that handed the run under way to this owner of the line, by its socket; -1 while
// the run is this program's own.
void setRunRequester(int fd);
// Whether a long run is to stop between its steps: a stop signal came, or the program that
// handed the run over has gone (its owner serves on).
bool runStopped();
// The exit status of a run that stopped: 128 + the signal, SIGHUP's for a run whose requester
// hung up.
int stoppedRunStatus();

// Reports a stop signal as the abort of the exchange under way.
class AbortOnStopSignal final : public BusyHandler {
public:
    bool abortRequested() const override { return stopSignal() != 0; }
};

// The panel has shut down in order (a lost link, a stop signal): a run a signal stopped ends
// with the shell's status for it, 128 + its number, and any other with `status`.
class ExitAfterShutdown final : public ProcessExit {
public:
    // `lastWords` prints what the run still holds back for stderr.
    ExitAfterShutdown(int status, std::function<void()> lastWords)
        : status_(status), lastWords_(std::move(lastWords))
    {
    }
    [[noreturn]] void endProcess(int) override;
    // What the run must still undo when it ends here rather than by returning (none when empty).
    void setCleanup(std::function<void()> cleanup) { cleanup_ = std::move(cleanup); }

private:
    int status_;
    std::function<void()> lastWords_;
    std::function<void()> cleanup_;
};

} // namespace kivo::cli
