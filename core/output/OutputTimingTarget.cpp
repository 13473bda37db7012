// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/OutputTimingTarget.h"

#include "core/output/OutputSettings.h"

namespace kivo {

// Adapts the panel's output timing to TimingTarget. The line comes from outputTimingLine with the
// current free-run flag, and readBack rereads the device's output status. Both are held by
// reference, so they must outlive the target.
OutputTimingTarget::OutputTimingTarget(TimingRecord& outputTiming, const bool& outputFreeRun,
                                       OutputStatusReader& status)
    : timing_(outputTiming), freeRun_(outputFreeRun), status_(status)
{
}

std::string OutputTimingTarget::line() const { return outputTimingLine(timing_, freeRun_); }

void OutputTimingTarget::readBack() { status_.queryOutputStatus(); }

} // namespace kivo
