// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputs/InputTimingTarget.h"

#include "core/inputs/InputSettings.h"

namespace kivo {

InputTimingTarget::InputTimingTarget(int window, TimingRecord& timing, InputWindows& windows)
    : window_(window), timing_(timing), windows_(windows)
{
}

// Built from the referenced record at each call, so edits to the timing show in the next line.
std::string InputTimingTarget::line() const { return inputTimingLine(window_, timing_); }

// Goes through the windows' timing query.
void InputTimingTarget::readBack() { windows_.queryTiming(window_); }

} // namespace kivo
