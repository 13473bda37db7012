// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kivo {

// How a request that talks to the device ended.
struct RequestOutcome {
    // The request ended the program (a lost line, the operator's abort) after the panel shut
    // down in order: the front end ends the process with this status.
    std::optional<int> exitCode;
    // Why a request stopped in a way nothing inside it planned for; empty otherwise.
    std::string failure;
};

// Runs what talks to the device one request at a time. A front end hands over the work and
// what to do once it is over; while a request is under way it refuses the next, since a device
// action carried out late would act on a panel that has changed under it.
class RequestRunner {
public:
    using Work = std::function<void()>;
    using Done = std::function<void(const RequestOutcome&)>;

    virtual ~RequestRunner() = default;
    // Starts `work` unless a request is under way; false when refused. `done` runs on the
    // front end's thread once the work is over.
    virtual bool run(Work work, Done done) = 0;
    // A request was started and its `done` has not run yet.
    virtual bool busy() const = 0;
    // The caller is inside a request on a thread of the runner's own: the front end's windows
    // are out of its reach there and are reached through the front end's thread.
    virtual bool onOwnerThread() const = 0;
    // Takes no more requests and waits for the one under way to end: what it works on is
    // about to go. Its `done` may still run; whoever handed it over must be gone by then or
    // guard against it.
    virtual void finish() = 0;
};

} // namespace kivo
