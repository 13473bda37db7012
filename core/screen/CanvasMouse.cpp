// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/CanvasMouse.h"

#include "core/link/PanelApp.h"
#include "core/mirror/CanvasGeometry.h"
#include "core/mirror/DeviceMirror.h"
#include "core/screen/CanvasScene.h"
#include "core/screen/ViewRules.h"
#include "core/screen/VirtualScreen.h"

#include <algorithm>
#include <utility>

namespace kivo {
namespace {

// Relies on the four corner handles lying together in Handle's order, from topLeft to bottomLeft.
bool isCorner(Handle handle) { return handle >= Handle::topLeft && handle <= Handle::bottomLeft; }

// A window with no marker rectangle is never on its marker.
bool onMarker(const WindowRecord& window, Point point)
{
    const auto marker = markerRect(window, false);
    return marker && marker->contains(point);
}

} // namespace

CanvasMouse::CanvasMouse(DeviceMirror& mirror, PanelApp& app, VirtualScreen& screen)
    : mirror_(mirror), app_(app), screen_(screen)
{
}

// Place 1 is the front, so windows are tried place by place and the first containing the point
// wins; a window whose priority is 0 or beyond the window count is never hit.
int CanvasMouse::hitWindow(Point point) const
{
    if (!canvas::canvasRect.contains(point))
        return 0;
    const int count = static_cast<int>(std::min(mirror_.windowCount, DeviceMirror::maxWindows));
    for (int place = 1; place <= count; ++place)
        for (int number = 1; number <= static_cast<int>(DeviceMirror::maxWindows); ++number) {
            const WindowRecord& w = mirror_.window(number);
            if (w.present && w.priority == place && w.viewRect.contains(point))
                return number;
        }
    return 0;
}

// A press while a drag runs is ignored, and a press on a swap marker marks or swaps instead of
// dragging.
void CanvasMouse::press(Point point)
{
    if (drag_)
        return;
    const int number = hitWindow(point);
    if (number == 0)
        return;
    WindowRecord& window = mirror_.window(number);
    if (onMarker(window, point)) {
        toggleSwap(number);
        return;
    }
    startDrag(number, WindowTracker::hitTest(window.viewRect, point), point);
}

// The window is raised and chosen even when maximised or grabbed off every handle; one not
// maximised also keeps its current rectangle as the one to restore, and only a real handle then
// starts a drag.
void CanvasMouse::startDrag(int number, Handle handle, Point grab)
{
    screen_.raise(number);
    mirror_.selectedWindow = number - 1;
    WindowRecord& window = mirror_.window(number);
    if (window.maximised)
        return;
    window.restoreRect = window.viewRect;
    if (handle == Handle::none)
        return;
    drag_ = Drag{number, handle, window.viewRect, grab, window.viewRect};
}

// Grabs at the window's top-left corner and releases at once, offset from there, so finishDrag
// commits it as it would a mouse drag; a window off, at priority 0 or maximised, or a drag already
// running, leaves everything as it is.
void CanvasMouse::dragBy(int number, Handle handle, Point offset)
{
    const WindowRecord& window = mirror_.window(number);
    if (drag_ || !window.present || window.priority == 0 || window.maximised)
        return;
    const Point grab{window.viewRect.left, window.viewRect.top};
    startDrag(number, handle, grab);
    release({grab.x + offset.x, grab.y + offset.y});
}

// The rectangle is worked out from the rectangle, handle and grab point at the press, not from the
// last move, so only the latest point counts.
void CanvasMouse::move(Point point)
{
    if (drag_)
        drag_->now = WindowTracker::dragged(drag_->start, drag_->handle, drag_->grab, point);
}

void CanvasMouse::release(Point point)
{
    if (!drag_)
        return;
    move(point);
    finishDrag(true);
}

void CanvasMouse::escape()
{
    if (drag_)
        finishDrag(false);
}

void CanvasMouse::captureLost()
{
    // Where the pointer had got to stays, as if released there; a press that never moved
    // leaves the window as it was.
    if (drag_)
        finishDrag(drag_->now != drag_->start);
}

// The drag is cleared first, so a cancel leaves the window untouched. `changed` is judged before
// the corner shape is applied, so a corner click without movement reshapes the canvas frame but
// neither snaps nor sends anything.
void CanvasMouse::finishDrag(bool keep)
{
    const Drag drag = *std::exchange(drag_, std::nullopt);
    if (!keep)
        return;
    WindowRecord& window = mirror_.window(drag.window);
    Rect final = drag.now.normalized();
    const bool changed = final != drag.start;
    // Even a corner clicked without moving takes the 4:3 shape, on the canvas only.
    if (isCorner(drag.handle))
        final = applyCornerAspect(final, drag.handle);
    window.viewRect = final;
    if (!changed)
        return;
    window.viewRect = snapToEdges(window.viewRect);
    screen_.sendWindowPlacement(drag.window);
}

std::optional<Rect> CanvasMouse::dragFrame() const
{
    if (!drag_)
        return std::nullopt;
    return dragFeedback(drag_->now, drag_->handle);
}

// The first click of a double-click may have started a drag; it is dropped unkept before the
// toggle, and a double-click on a marker toggles nothing.
void CanvasMouse::doubleClick(Point point)
{
    if (drag_)
        finishDrag(false);
    const int number = hitWindow(point);
    if (number == 0)
        return;
    const WindowRecord& window = mirror_.window(number);
    if (!onMarker(window, point))
        toggleMaximize(number);
}

// Maximising keeps restoreSizeFor's rectangle to come back to and takes fullRect; restoring takes
// that kept rectangle back. Either way the window becomes top and chosen, and its placement is
// sent.
void CanvasMouse::toggleMaximize(int number)
{
    WindowRecord& window = mirror_.window(number);
    if (!window.present || window.priority == 0)
        return;
    screen_.raise(number);
    app_.topWindow = number;
    mirror_.selectedWindow = number - 1;
    if (window.maximised) {
        window.viewRect = window.restoreRect;
        window.maximised = false;
    } else {
        window.restoreRect = restoreSizeFor(window.viewRect);
        window.viewRect = window.fullRect;
        window.maximised = true;
    }
    app_.maximisedFlag = window.maximised;
    screen_.sendWindowPlacement(number);
}

// Windows with a larger priority number lie behind the one hit; their rectangles are collected,
// with the hit window's as the clip, replacing any earlier set.
void CanvasMouse::rightPress(Point point)
{
    // The right button during a drag cancels it.
    if (drag_) {
        finishDrag(false);
        return;
    }
    const int number = hitWindow(point);
    if (number == 0)
        return;
    const WindowRecord& hit = mirror_.window(number);
    HiddenOutlines hidden{hit.viewRect, {}};
    for (const WindowRecord& w : mirror_.windows)
        if (w.present && w.priority > hit.priority)
            hidden.outlines.push_back(w.viewRect);
    hidden_ = hidden;
}

void CanvasMouse::rightRelease() { hidden_.reset(); }

Handle CanvasMouse::handleAt(Point point) const
{
    if (app_.maximisedFlag)
        return Handle::none;
    // A top window outside 1..10 falls back to window 1.
    const int front = app_.topWindow >= 1 && app_.topWindow <= 10 ? app_.topWindow : 1;
    return WindowTracker::hitTest(mirror_.window(front).viewRect, point);
}

// The first marked window is remembered in blinkEnabled; clicking its marker again unmarks it, and
// a marker click on another window swaps the two. Example: markers of 2 then 5 swap windows 2 and
// 5.
void CanvasMouse::toggleSwap(int number)
{
    WindowRecord& window = mirror_.window(number);
    if (window.blink) {
        window.blink = false;
        mirror_.blinkEnabled = 0;
    } else if (mirror_.blinkEnabled == 0) {
        window.blink = true;
        mirror_.blinkEnabled = number;
    } else {
        swap(mirror_.blinkEnabled, number);
    }
}

void CanvasMouse::swap(int a, int b)
{
    WindowRecord& first = mirror_.window(a);
    WindowRecord& second = mirror_.window(b);
    // Each takes the other's place exactly, in output pixels as on the canvas.
    std::swap(first.viewRect, second.viewRect);
    std::swap(first.placedView, second.placedView);
    std::swap(first.destRect, second.destRect);
    std::swap(first.restoreRect, second.restoreRect);
    std::swap(first.maximised, second.maximised);
    std::swap(first.priority, second.priority);
    // Both marks are cleared after a swap; whichever window now has priority 1 becomes the top
    // window.
    first.blink = second.blink = false;
    mirror_.blinkEnabled = 0;
    screen_.sendWindowPlacement(a);
    screen_.sendWindowPlacement(b);
    if (first.priority == 1)
        app_.topWindow = a;
    if (second.priority == 1)
        app_.topWindow = b;
}

} // namespace kivo
