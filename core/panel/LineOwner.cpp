// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel/LineOwner.h"

#include "core/app/FrontThread.h"
#include "core/app/ProcessExit.h"

#include <exception>

namespace kivo {
namespace {

// Runs one request's work and turns its ending into an outcome. An EndOfProcess thrown by the way
// out gives its exit code; any other exception gives its message. Nothing escapes onto the owner's
// thread, where an uncaught throw would call std::terminate.
RequestOutcome outcomeOf(const RequestRunner::Work& work)
{
    RequestOutcome outcome;
    try {
        work();
    } catch (const EndOfProcess& end) {
        outcome.exitCode = end.exitCode;
    } catch (const std::exception& error) {
        outcome.failure = error.what();
    } catch (...) {
        outcome.failure = "unknown error";
    }
    return outcome;
}

} // namespace

LineOwner::LineOwner(FrontThread& front) : front_(front), thread_([this] { serve(); }) {}

LineOwner::~LineOwner() { finish(); }

void LineOwner::finish()
{
    {
        const std::lock_guard lock(shared_->mutex);
        // Set under the mutex so that serve's wait, which checks stopping_ under the same lock,
        // cannot miss it between its check and its sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

bool LineOwner::run(Work work, Done done)
{
    {
        const std::lock_guard lock(shared_->mutex);
        // One request at a time. `busy` stays set until the front end's thread runs the posted
        // end, so a second request is refused here rather than queued.
        if (shared_->busy || stopping_)
            return false;
        shared_->busy = true;
        next_ = Request{std::move(work), std::move(done)};
    }
    wake_.notify_one();
    return true;
}

bool LineOwner::busy() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->busy;
}

bool LineOwner::onOwnerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

void LineOwner::serve()
{
    for (;;) {
        std::unique_lock lock(shared_->mutex);
        wake_.wait(lock, [this] { return stopping_ || next_; });
        // Stopping wins over a request already handed over: it is dropped and its `done` is never
        // called.
        if (stopping_)
            return;
        Request request = std::move(*next_);
        next_.reset();
        // Unlocked before the work runs, so `run` and `busy` on the front end's thread never wait
        // for a device exchange.
        lock.unlock();
        perform(std::move(request));
    }
}

void LineOwner::perform(Request request)
{
    const RequestOutcome outcome = outcomeOf(request.work);
    // The runner is free again only once the front end has taken the end: a request it starts
    // from `done` goes ahead, and one it starts before then is refused.
    front_.post([shared = shared_, done = std::move(request.done), outcome] {
        {
            const std::lock_guard lock(shared->mutex);
            shared->busy = false;
        }
        if (done)
            done(outcome);
    });
}

} // namespace kivo
