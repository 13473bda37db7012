// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/OutgoingLine.h"

#include <algorithm>

namespace kivo::sim {
namespace {

using Seconds = std::chrono::duration<double>;

// A byte is ten bits on the line. The clamp keeps the rate at least 1 byte a second, so a baud
// below 10 never divides by zero.
double bytesPerSecond(int baud) { return std::max(1, baud / 10); }

} // namespace

std::size_t OutgoingLine::room(Clock::time_point now, int baud) const
{
    // For example, on an idle line at 9600 baud, 0.002 s × 960 gives 1.92, so room returns 1.
    const double fits =
        Seconds(now + slice - std::max(freeAt_, now)).count() * bytesPerSecond(baud);
    return static_cast<std::size_t>(std::max(1.0, fits));
}

void OutgoingLine::sent(std::size_t bytes, Clock::time_point now, int baud)
{
    // This schedules from the later of freeAt_ and now, so idle time is never banked as extra
    // room.
    freeAt_ = std::max(freeAt_, now) + std::chrono::duration_cast<Clock::duration>(Seconds(
                                           static_cast<double>(bytes) / bytesPerSecond(baud)));
}

} // namespace kivo::sim
