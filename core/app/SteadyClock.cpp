// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/SteadyClock.h"

#include <chrono>
#include <thread>

namespace kivo {

std::int64_t SteadyClock::nowMs() const
{
    using namespace std::chrono;
    // Milliseconds from the steady clock's unspecified epoch, so only the difference between two
    // readings means anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace kivo
