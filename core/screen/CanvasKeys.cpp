// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/CanvasKeys.h"

#include "core/mirror/DeviceMirror.h"
#include "core/screen/CanvasMouse.h"

#include <algorithm>

namespace kivo {
namespace {

// The 0 key stands for window 10, the one number a single digit cannot name.
constexpr int digitForWindowTen = 0;
constexpr int windowTen = 10;

// Canvas y grows downward, so up is a negative offset; down, like any value outside the four,
// takes the last return.
Point offsetOf(CanvasKeys::Direction direction, int step)
{
    switch (direction) {
    case CanvasKeys::Direction::left:
        return {-step, 0};
    case CanvasKeys::Direction::right:
        return {step, 0};
    case CanvasKeys::Direction::up:
        return {0, -step};
    case CanvasKeys::Direction::down:
        break;
    }
    return {0, step};
}

int stepFor(bool coarse) { return coarse ? CanvasKeys::coarseStep : CanvasKeys::fineStep; }

} // namespace

CanvasKeys::CanvasKeys(DeviceMirror& mirror, CanvasMouse& mouse) : mirror_(mirror), mouse_(mouse) {}

// Held to maxWindows so that no loop asks the mirror for a window past its table.
int CanvasKeys::windowCount() const
{
    return static_cast<int>(std::min(mirror_.windowCount, DeviceMirror::maxWindows));
}

bool CanvasKeys::choosable(int number) const
{
    return number >= 1 && number <= windowCount() && mirror_.window(number).present;
}

// The mirror keeps the choice zero-based; a choice naming a window that is gone or off reads as
// none.
int CanvasKeys::selected() const
{
    const int number = mirror_.selectedWindow + 1;
    return choosable(number) ? number : 0;
}

void CanvasKeys::choose(int number) { mirror_.selectedWindow = number - 1; }

// Example with three windows of which 2 is absent: from 1 forward gives 3, from 3 forward gives 0,
// and from 4 (count + 1) backward gives 3.
int CanvasKeys::nextChoosable(int from, bool forward) const
{
    const int direction = forward ? 1 : -1;
    // A choice the device no longer has starts from the near end.
    from = std::clamp(from, 0, windowCount() + 1);
    for (int number = from + direction; number >= 1 && number <= windowCount(); number += direction)
        if (choosable(number))
            return number;
    return 0;
}

// Starting just outside the range lets window 1 (or the last) be the first one tested; with none
// choosable the choice stays as it was.
void CanvasKeys::enter(bool forward)
{
    if (const int first = nextChoosable(forward ? 0 : windowCount() + 1, forward); first != 0)
        choose(first);
}

bool CanvasKeys::step(bool forward)
{
    const int next = nextChoosable(mirror_.selectedWindow + 1, forward);
    if (next != 0)
        choose(next);
    return next != 0;
}

void CanvasKeys::chooseDigit(int digit)
{
    const int number = digit == digitForWindowTen ? windowTen : digit;
    if (choosable(number))
        choose(number);
}

void CanvasKeys::move(Direction direction, bool coarse)
{
    if (const int number = selected(); number != 0)
        mouse_.dragBy(number, Handle::middle, offsetOf(direction, stepFor(coarse)));
}

// Left and right move the right edge, up and down the bottom one; Shift with left takes the right
// edge in by 10 pixels.
void CanvasKeys::resize(Direction direction, bool coarse)
{
    const bool across = direction == Direction::left || direction == Direction::right;
    if (const int number = selected(); number != 0)
        mouse_.dragBy(number, across ? Handle::right : Handle::bottom,
                      offsetOf(direction, stepFor(coarse)));
}

void CanvasKeys::toggleMaximize()
{
    if (const int number = selected(); number != 0)
        mouse_.toggleMaximize(number);
}

} // namespace kivo
