// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Json.h"

#include <string>

namespace kivo {
struct PanelState;
struct TimingRecord;
} // namespace kivo

namespace kivo::cli {

// What a bring-up learned about the device: the window count, its rate and echo, the output
// timing, each window's input, stacking, rectangles and levels, and both timing lists as their
// rows.
std::string formatStatusText(const PanelState& state);
// The same facts as JSON, under the field names the panel uses.
std::string formatStatusJson(const PanelState& state);
// A timing as the JSON reports give it: whether it is locked, then its thirteen numbers.
Json timingJson(const TimingRecord& timing);

} // namespace kivo::cli
