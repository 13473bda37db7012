// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/panel/RequestRunner.h"

namespace kivo::test {

// Runs each request at once on the caller's thread, so a test reads the wire and the pages
// right after the call that started it.
class InlineRunner final : public RequestRunner {
public:
    bool run(Work work, Done done) override
    {
        if (busy_)
            return false;
        busy_ = true;
        try {
            work();
        } catch (...) {
            busy_ = false;
            throw;
        }
        busy_ = false;
        if (done)
            done({});
        return true;
    }
    bool busy() const override { return busy_; }
    bool onOwnerThread() const override { return false; }
    void finish() override {}

private:
    bool busy_ = false;
};

} // namespace kivo::test
