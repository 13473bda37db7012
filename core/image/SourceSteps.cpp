// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image/SourceSteps.h"

#include "core/mirror/WindowRecord.h"
#include "core/protocol/NumberCursor.h"
#include "core/protocol/NumberScan.h"

#include <algorithm>
#include <cstdlib>

namespace kivo {
namespace {

// Moves [start, end) by whole pixels so that it lies within [low, high] where it fits; a
// span longer than the room keeps its start at `low`.
void shiftInside(int& start, int& end, int low, int high)
{
    // Past the high edge, the span slides back by the overshoot: start 900 and end 1100 with high
    // 1024 become 824 and 1024.
    if (end > high) {
        start -= end - high;
        end = high;
    }
    // If that pushed start below low it slides forward again, so a span wider than the room starts
    // at low and runs past high.
    if (start < low) {
        end += low - start;
        start = low;
    }
}

// The adjust rectangle's four fields carry limits rather than a rectangle: its left and top are
// the smallest width and height, its right and bottom the largest left and top.
int minimumWidth(const WindowRecord& w) { return w.adjustRect.left; }
int minimumHeight(const WindowRecord& w) { return w.adjustRect.top; }
int maximumLeft(const WindowRecord& w) { return w.adjustRect.right; }
int maximumTop(const WindowRecord& w) { return w.adjustRect.bottom; }

// One axis of a zoom-out: each edge moves out by a step unless it is at the input's edge.
void zoomOutAxis(int& start, int& end, int step, int low, int size)
{
    // A source already as wide as the input does not grow; otherwise an edge can step past the
    // input, which clampSource then shifts back.
    if (end - start >= size)
        return;
    if (end < size)
        end += step;
    if (start > low)
        start -= step;
}

} // namespace

ButtonStates buttonStates(const WindowRecord& w, bool zoomInLimit)
{
    const Rect& s = w.sourceRect;
    ButtonStates states;
    // An arrow shows its at-limit picture once the source touches that edge.
    states.left = w.sourceMinLeft >= s.left ? ArrowIcon::leftAtLimit : ArrowIcon::left;
    states.right = s.right >= w.inputWidth ? ArrowIcon::rightAtLimit : ArrowIcon::right;
    states.up = w.sourceMinTop >= s.top ? ArrowIcon::upAtLimit : ArrowIcon::up;
    states.down = s.bottom >= w.inputHeight ? ArrowIcon::downAtLimit : ArrowIcon::down;
    // Enabled when the source is more than one pixel off centre: with input 1024 and source 100 to
    // 612 the centred left is 256, 156 away.
    states.centerHorizontal = std::abs(s.left - (s.left + w.inputWidth - s.right) / 2) > 1;
    states.centerVertical = std::abs(s.top - (s.top + w.inputHeight - s.bottom) / 2) > 1;
    states.zoomOut = w.sourceMinLeft < s.left || w.sourceMinTop < s.top ||
                     s.width() < w.inputWidth || s.height() < w.inputHeight;
    // Enabled only while one more step would leave both sides above the smallest size and no
    // refused zoom-in has set the limit.
    states.zoomIn = !zoomInLimit && s.width() - 2 * w.zoomStepX > minimumWidth(w) &&
                    s.height() - 2 * w.zoomStepY > minimumHeight(w);
    return states;
}

std::optional<SourceStep> stepSource(const WindowRecord& w, ZoomKind kind)
{
    Rect s = w.sourceRect;
    const int sx = w.zoomStepX;
    const int sy = w.zoomStepY;
    bool limit = false;
    switch (kind) {
    case ZoomKind::in:
        s = s.inflated(-sx, -sy);
        // The flag looks one step ahead: a width of 640 with a step of 16 becomes 608, and the
        // limit is reached once 608 - 32 falls below the smallest width.
        limit = s.width() - 2 * sx < minimumWidth(w) || s.height() - 2 * sy < minimumHeight(w);
        break;
    case ZoomKind::out:
        zoomOutAxis(s.left, s.right, sx, w.sourceMinLeft, w.inputWidth);
        zoomOutAxis(s.top, s.bottom, sy, w.sourceMinTop, w.inputHeight);
        break;
    case ZoomKind::left:
        // Pans at an edge return nothing, so no command is sent.
        if (s.left <= w.sourceMinLeft)
            return std::nullopt;
        s = s.translated(-sx, 0);
        break;
    case ZoomKind::right:
        if (s.right >= w.inputWidth)
            return std::nullopt;
        s = s.translated(sx, 0);
        break;
    case ZoomKind::up:
        if (s.top <= w.sourceMinTop)
            return std::nullopt;
        s = s.translated(0, -sy);
        break;
    case ZoomKind::down:
        if (s.bottom >= w.inputHeight)
            return std::nullopt;
        s = s.translated(0, sy);
        break;
    }
    // Every zoom or pan that moves passes through clampSource.
    return SourceStep{clampSource(w, s), limit};
}

Rect clampSource(const WindowRecord& w, Rect s)
{
    shiftInside(s.left, s.right, w.sourceMinLeft, w.inputWidth);
    shiftInside(s.top, s.bottom, w.sourceMinTop, w.inputHeight);
    // After the shifts, left and top are held within their minimum and maximum, then right and
    // bottom kept at least the smallest size and at most one input span from the new left.
    s.left = std::max(w.sourceMinLeft, std::min(s.left, maximumLeft(w)));
    s.top = std::max(w.sourceMinTop, std::min(s.top, maximumTop(w)));
    s.right = std::max(s.left + minimumWidth(w), std::min(s.right, s.left + w.inputWidth));
    s.bottom = std::max(s.top + minimumHeight(w), std::min(s.bottom, s.top + w.inputHeight));
    return s;
}

Rect centeredHorizontally(const WindowRecord& w)
{
    Rect s = w.sourceRect;
    // Half of the input left over beside the source: with input 1024 and source 100 to 612, left
    // is 256 and right 768.
    const int left = (s.left + w.inputWidth - s.right) / 2;
    return {left, s.top, s.right + left - s.left, s.bottom};
}

Rect centeredVertically(const WindowRecord& w)
{
    Rect s = w.sourceRect;
    const int top = (s.top + w.inputHeight - s.bottom) / 2;
    return {s.left, top, s.right, s.bottom + top - s.top};
}

std::optional<SourceRequest> parseSourceText(std::string_view text)
{
    constexpr int valuesInARectangle = 4;
    // Counting first refuses three or five numbers before any is taken.
    if (countNumbers(text, 0) != valuesInARectangle)
        return std::nullopt;
    NumberCursor numbers(text, 0);
    SourceRequest request;
    request.left = numbers.take();
    request.top = numbers.take();
    request.width = numbers.take();
    request.height = numbers.take();
    return request;
}

} // namespace kivo
