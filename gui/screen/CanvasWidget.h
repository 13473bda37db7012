// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/Rect.h"
#include "core/screen/CanvasKeys.h"
#include "core/screen/CanvasMouse.h"
#include "core/screen/CanvasScene.h"

#include <QTimer>
#include <QTransform>
#include <QWidget>

#include <functional>

class QPainter;

namespace kivo {
class Clock;
class PanelSession;
class VirtualScreen;
struct DeviceMirror;
} // namespace kivo

namespace kivo::gui {

// The picture of the output screen. It draws the canvas scene the core builds from the mirror,
// scaled to fit the widget through one transform, and hands every mouse event back to the
// core's canvas mouse in canvas pixels and every key to its canvas keys; it never decides what
// a click or a key does. Tab goes from window to window and leaves after the last.
class CanvasWidget final : public QWidget {
    Q_OBJECT
public:
    // The pending swap marker blinks at this pace.
    static constexpr int blinkIntervalMs = 300;

    CanvasWidget(PanelSession& session, VirtualScreen& screen, QWidget* parent);

    // Canvas pixels to widget pixels at the widget's present size: scaled to fit, centred.
    QTransform canvasTransform() const;
    // The canvas pixel under a widget point.
    Point canvasPoint(const QPointF& widgetPoint) const;
    // Widget pixels per canvas pixel at the widget's present size.
    double canvasScale() const;
    // Widget pixels per pixel of a label's font. Labels grow more slowly than the canvas, so
    // that on a canvas larger than its own size they show whole in a narrow window.
    double labelScale() const;

    CanvasMouse& mouse() { return mouse_; }
    const CanvasKeys& keys() const { return keys_; }
    // While this says a presentation plays, the canvas only shows it: the mouse changes
    // nothing and no window is drawn active or ready to swap.
    void setPlaying(std::function<bool()> playing) { playing_ = std::move(playing); }
    const QTimer& blinkTimer() const { return blinkTimer_; }

    // Draws the mirror again; the blink runs exactly while a swap marker waits for a partner.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // After every mouse event and key: stacking or switching may have changed.
    void windowsChanged();
    // Space on the chosen window: the page switches it as its own window control does.
    void switchAsked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintWindow(QPainter& painter, const DrawnWindow& window) const;
    void paintLabel(QPainter& painter, const CanvasLabel& label) const;
    void paintDragFrame(QPainter& painter) const;
    void paintHiddenOutlines(QPainter& painter) const;
    void paintFocusFrame(QPainter& painter, const Rect& frame) const;
    // The canvas keys' part of a key press; false for a key they do not take.
    bool windowKey(const QKeyEvent& event);
    void showCursorAt(Point point);
    void loseCapture();
    void inputHandled();
    // Tells a screen reader which window the keys act on and what the canvas shows of it.
    void describeChosenWindow();

    const PanelSession& session_;
    DeviceMirror& mirror_;
    VirtualScreen& screen_;
    Clock& clock_;
    CanvasMouse mouse_;
    CanvasKeys keys_;
    CanvasScene scene_;
    QTimer blinkTimer_;
    std::function<bool()> playing_ = [] { return false; };
    // The chosen window is outlined once the keyboard is in use, as focus cues are; the
    // mouse shows where it works by itself.
    bool keyboardCue_ = false;
};

} // namespace kivo::gui
