// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivo {

class CanvasMouse;
class VirtualScreen;
struct DeviceMirror;

// The keyboard on the canvas: it chooses a window and moves, sizes, maximises or switches it.
// Every change is handed to the canvas mouse or the Virtual Screen as the drag, double-click
// or check box that makes it, so the device hears exactly what the mouse would have sent.
class CanvasKeys {
public:
    enum class Direction { left, right, up, down };
    // Canvas pixels an arrow moves or sizes by; with Shift held, the coarse step.
    static constexpr int fineStep = 1;
    static constexpr int coarseStep = 10;

    CanvasKeys(DeviceMirror& mirror, VirtualScreen& screen, CanvasMouse& mouse);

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
    // Switches the chosen window on or off, as its check box does.
    void toggleOn();

private:
    int windowCount() const;
    bool choosable(int number) const;
    void choose(int number);

    DeviceMirror& mirror_;
    VirtualScreen& screen_;
    CanvasMouse& mouse_;
};

} // namespace kivo
