// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivo {

class CanvasMouse;
struct DeviceMirror;

// The keyboard on the canvas: it chooses a window and moves, sizes or maximises it. Every
// change is handed to the canvas mouse as the drag or double-click that makes it, so the
// device hears exactly what the mouse would have sent.
class CanvasKeys {
public:
    enum class Direction { left, right, up, down };
    // Canvas pixels an arrow moves or sizes by; with Shift held, the coarse step.
    static constexpr int fineStep = 1;
    static constexpr int coarseStep = 10;

    CanvasKeys(DeviceMirror& mirror, CanvasMouse& mouse);

    // The window the keys act on (1..10), or 0 when none is chosen: the device mirror's
    // selected window, so a click chooses too.
    int selected() const;
    // The canvas is entered going forward (the first window is chosen) or backward (the last).
    void enter(bool forward);
    // Chooses the next (or previous) window; false, choosing nothing, when there is none, so
    // that the focus can leave the canvas.
    bool step(bool forward);
    // The digit keys: 1..9, and 0 for window 10. A window the device lacks is not chosen.
    void chooseDigit(int digit);

    void move(Direction direction, bool coarse);
    // Moves the right or bottom edge, as a drag of that side would.
    void resize(Direction direction, bool coarse);
    void toggleMaximize();

private:
    int windowCount() const;
    bool choosable(int number) const;
    // The first window after `from` (before it, going backward) that can be chosen; 0 if none.
    int nextChoosable(int from, bool forward) const;
    void choose(int number);

    DeviceMirror& mirror_;
    CanvasMouse& mouse_;
};

} // namespace kivo
