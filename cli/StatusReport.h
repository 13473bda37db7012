#pragma once

#include <string>

namespace kivo {
struct PanelState;
} // namespace kivo

namespace kivo::cli {

// What a bring-up learned about the device: the window count, its rate and echo, the output
// timing, each window's input, stacking, rectangles and levels, and both timing lists as their
// rows.
std::string formatStatusText(const PanelState& state);
// The same facts as JSON, under the field names the panel uses.
std::string formatStatusJson(const PanelState& state);

} // namespace kivo::cli
