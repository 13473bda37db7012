// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivo {

// Thrown where the process cannot end at once, because the call stack is a request on the
// line's owner thread: the owner unwinds the request and hands the status to the front end,
// which ends the process on its own thread.
struct EndOfProcess {
    int exitCode = 0;
};

// Ends the process after the panel has shut down in order (lost link, user abort).
// The front end closes its main window and exits with the code given; it never returns.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    [[noreturn]] virtual void endProcess(int exitCode) = 0;
};

} // namespace kivo
