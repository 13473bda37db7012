// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kivo {

// The thread a front end draws on, as work done elsewhere reaches it: what is posted here runs
// there later, in the order it was posted, and never inside the call that posts it.
class FrontThread {
public:
    virtual ~FrontThread() = default;
    virtual void post(std::function<void()> task) = 0;
};

} // namespace kivo
