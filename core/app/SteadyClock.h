// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/Clock.h"

namespace kivo {

// Real time from the monotonic clock.
class SteadyClock final : public Clock {
public:
    std::int64_t nowMs() const override;
    void sleepMs(int ms) override;
};

} // namespace kivo
