// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mirror/Stacking.h"

#include "core/mirror/DeviceMirror.h"

#include <algorithm>
#include <array>

namespace kivo {
namespace {

// Places beyond this are not stacking positions but garbage.
constexpr int highestPlace = 20;

} // namespace

// Collects the windows that hold a place, sorts them by that place and hands out 1, 2, 3, … in
// that order. For example, places {3, 0, 1, 25, 3} give window 3 place 1, window 1 place 2 and
// window 5 place 3; window 4 is off, and the result is 3.
int renumberPriorities(DeviceMirror& mirror)
{
    // The first `stacked` entries hold the zero-based indices of the windows that have a usable
    // place.
    std::array<int, DeviceMirror::maxWindows> order{};
    int stacked = 0;
    for (int index = 0; index < static_cast<int>(DeviceMirror::maxWindows); ++index) {
        const int place = mirror.windows[static_cast<std::size_t>(index)].priority;
        // A place of 0, below 0 or above highestPlace leaves the window out, so it ends up off.
        if (place >= 1 && place <= highestPlace)
            order[static_cast<std::size_t>(stacked++)] = index;
    }
    // A stable sort keeps windows that share a place in index order, so the lower window number
    // wins the lower place.
    std::stable_sort(order.begin(), order.begin() + stacked, [&](int a, int b) {
        return mirror.windows[static_cast<std::size_t>(a)].priority <
               mirror.windows[static_cast<std::size_t>(b)].priority;
    });
    // Every place is cleared first, so windows left out, or cut off below, end at 0.
    for (WindowRecord& window : mirror.windows)
        window.priority = 0;
    // With six windows stacked and windowCount 4, the two rearmost lose their place.
    const int kept = std::min(stacked, static_cast<int>(mirror.windowCount));
    for (int place = 1; place <= kept; ++place)
        mirror.windows[static_cast<std::size_t>(order[static_cast<std::size_t>(place - 1)])]
            .priority = place;
    // A swap cannot wait on a window that is off: its marker is gone.
    if (mirror.blinkEnabled >= 1 &&
        mirror.blinkEnabled <= static_cast<int>(DeviceMirror::maxWindows) &&
        mirror.window(mirror.blinkEnabled).priority == 0) {
        mirror.window(mirror.blinkEnabled).blink = false;
        mirror.blinkEnabled = 0;
    }
    // order[0] is a zero-based index; adding 1 makes it a window number.
    return kept > 0 ? order[0] + 1 : 0;
}

unsigned countWindowsOn(const DeviceMirror& mirror)
{
    // Counts every nonzero place, so it matches the stack only after renumberPriorities has
    // cleared the out-of-range places.
    return static_cast<unsigned>(
        std::count_if(mirror.windows.begin(), mirror.windows.end(),
                      [](const WindowRecord& w) { return w.priority != 0; }));
}

} // namespace kivo
