// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/screen/CanvasWidget.h"

#include "gui/app/QtStrings.h"

#include "core/app/Clock.h"
#include "core/mirror/CanvasGeometry.h"
#include "core/panel/PanelSession.h"
#include "core/screen/VirtualScreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kivo::gui {
namespace {

using canvas::canvasRect;

// The label faces, in canvas pixels: the title in the application's own face, the stacking
// place a little larger than the coordinates and the description below it.
constexpr int systemFontPixels = 12;
constexpr int labelFontPixels = 12;
constexpr int smallFontPixels = 10;
// Screen pixels: the chosen window's dashed frame is thicker than the one-pixel drag frame.
constexpr int focusFrameWidth = 2;

// Only left, top, width() and height() carry over. outline and alongEdge below treat right and
// bottom as one past the last canvas pixel.
QRectF toQt(const Rect& rect) { return QRectF(rect.left, rect.top, rect.width(), rect.height()); }

QColor toQt(const Colour& colour) { return QColor(colour.red, colour.green, colour.blue); }

// Starts from the application font, so family and style follow it; only the pixel size depends on
// the face.
QFont fontFor(LabelFont face)
{
    QFont font = QApplication::font();
    switch (face) {
    case LabelFont::system:
        font.setPixelSize(systemFontPixels);
        break;
    case LabelFont::label:
        font.setPixelSize(labelFontPixels);
        break;
    case LabelFont::small:
        font.setPixelSize(smallFontPixels);
        break;
    }
    return font;
}

// A line along the outermost canvas pixels of `rect`, as a focus or drag frame runs.
QRectF alongEdge(const Rect& rect)
{
    // A one-pixel line on whole-pixel edges straddles two pixels. Shifted by half and shrunk by
    // one, it runs through pixel centres: left 10, width 5 covers pixels 10 to 14, and the line
    // runs from x 10.5 to 14.5.
    return QRectF(rect.left + 0.5, rect.top + 0.5, rect.width() - 1, rect.height() - 1);
}

// A one-canvas-pixel frame just inside `rect`.
void outline(QPainter& painter, const Rect& rect, const QColor& colour)
{
    // Filled rather than stroked, so the frame is one canvas pixel thick and grows with the canvas
    // transform.
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(QRectF(rect.left, rect.top, w, 1), colour);
    painter.fillRect(QRectF(rect.left, rect.bottom - 1, w, 1), colour);
    painter.fillRect(QRectF(rect.left, rect.top, 1, h), colour);
    painter.fillRect(QRectF(rect.right - 1, rect.top, 1, h), colour);
}

// Opposite corners share a diagonal cursor and opposite sides a straight one; none falls through
// to the arrow.
Qt::CursorShape cursorFor(Handle handle)
{
    switch (handle) {
    case Handle::topLeft:
    case Handle::bottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::topRight:
    case Handle::bottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::top:
    case Handle::bottom:
        return Qt::SizeVerCursor;
    case Handle::right:
    case Handle::left:
        return Qt::SizeHorCursor;
    case Handle::middle:
        return Qt::SizeAllCursor;
    case Handle::none:
        break;
    }
    return Qt::ArrowCursor;
}

// Drawn so it shows on every colour the canvas has: each pixel it covers is inverted.
QPen invertingPen(Qt::PenStyle style)
{
    // Width 0 and cosmetic give a line one screen pixel wide at any scale. White only inverts
    // under the XOR composition the callers set, and drawing it twice over the same pixels would
    // restore them.
    QPen pen(Qt::white, 0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// mouse_ is declared before keys_ and so is built first, which keys_ needs because it is given
// mouse_.
CanvasWidget::CanvasWidget(PanelSession& session, VirtualScreen& screen, QWidget* parent)
    : QWidget(parent), session_(session), mirror_(session.mirror()), screen_(screen),
      clock_(session.seams().clock), mouse_(session.mirror(), session.app(), screen),
      keys_(session.mirror(), mouse_)
{
    // Move events then arrive with no button down, which showCursorAt needs to show a handle's
    // cursor on hover.
    setMouseTracking(true);
    // Tab reaches the canvas for its keys; a click gives it the focus so that Escape can
    // cancel a drag.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(qtString(StringId::canvasName));
    setAccessibleDescription(qtString(StringId::canvasKeysDescription));
    // The timer is only set up here; refresh starts or stops it.
    blinkTimer_.setInterval(blinkIntervalMs);
    // The phase comes from the clock when painting; the timer only asks for a paint.
    connect(&blinkTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

double CanvasWidget::canvasScale() const
{
    // The smaller ratio keeps the whole canvas visible: a widget twice the canvas's width and as
    // high as it gives min(2, 1) = 1.
    return std::min(width() / static_cast<double>(canvasRect.width()),
                    height() / static_cast<double>(canvasRect.height()));
}

double CanvasWidget::labelScale() const
{
    const double scale = canvasScale();
    // Above 1, labels grow by the square root, so at canvas scale 4 they are drawn at 2. At or
    // below 1, they shrink with the canvas.
    return scale > 1 ? std::sqrt(scale) : scale;
}

QTransform CanvasWidget::canvasTransform() const
{
    const double scale = canvasScale();
    QTransform transform;
    // QTransform applies the last added step first: a point is shifted so canvasRect's corner is
    // the origin, then scaled, then offset by half the spare room. For an 800 by 400 widget and a
    // 400 by 300 canvas, the scale is 4/3 and the canvas starts about 133 pixels from the left, at
    // the top.
    transform.translate((width() - canvasRect.width() * scale) / 2,
                        (height() - canvasRect.height() * scale) / 2);
    transform.scale(scale, scale);
    transform.translate(-canvasRect.left, -canvasRect.top);
    return transform;
}

Point CanvasWidget::canvasPoint(const QPointF& widgetPoint) const
{
    const QPointF point = canvasTransform().inverted().map(widgetPoint);
    // Floor, not truncation, so a point half a pixel left of or above the origin maps to pixel -1
    // rather than 0.
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

void CanvasWidget::refresh()
{
    // A zero blinkEnabled stops the timer. The isActive check keeps repeated refreshes from
    // restarting the interval, which start on a running QTimer would do.
    if (mirror_.blinkEnabled == 0)
        blinkTimer_.stop();
    else if (!blinkTimer_.isActive())
        blinkTimer_.start();
    update();
}

QSize CanvasWidget::sizeHint() const { return {canvasRect.width(), canvasRect.height()}; }

QSize CanvasWidget::minimumSizeHint() const
{
    return {canvasRect.width() / 2, canvasRect.height() / 2};
}

// The scene asks for a focus frame only while the canvas has focus, the keyboard cue is on and
// nothing plays; 0 asks for none. Windows are painted in the scene's order, then the hidden
// outlines, the drag frame and the focus frame, so the inverting frames lie over the windows.
void CanvasWidget::paintEvent(QPaintEvent*)
{
    // While a request runs the mirror is the line owner's: the canvas shows what it drew last.
    if (!session_.requestUnderWay())
        scene_ = buildCanvasScene(
            mirror_,
            {.sizingMarkers = screen_.sizingMarkers(),
             .playing = playing_(),
             .nowMs = clock_.nowMs(),
             .focusedWindow = hasFocus() && keyboardCue_ && !playing_() ? keys_.selected() : 0});
    const CanvasScene& scene = scene_;
    QPainter painter(this);
    // Set before the clip, so the scene's clip rectangle is read in canvas pixels.
    painter.setTransform(canvasTransform());
    painter.setClipRect(toQt(scene.clip));
    for (const DrawnWindow& window : scene.windows)
        paintWindow(painter, window);
    paintHiddenOutlines(painter);
    paintDragFrame(painter);
    if (scene.focusFrame)
        paintFocusFrame(painter, *scene.focusFrame);
}

void CanvasWidget::paintWindow(QPainter& painter, const DrawnWindow& window) const
{
    // The frame colour fills the whole frame and the inner part is whitened over it, leaving a
    // border of frame minus inner.
    painter.fillRect(toQt(window.frame), toQt(window.frameColour));
    painter.fillRect(toQt(window.inner), toQt(canvasColours::white));
    if (window.sourceFrame)
        outline(painter, *window.sourceFrame, toQt(window.sourceColour));
    for (const CanvasLabel& label : window.labels)
        paintLabel(painter, label);
    if (window.marker)
        painter.fillRect(toQt(*window.marker), toQt(window.markerColour));
    for (const Rect& handle : window.handles)
        painter.fillRect(toQt(handle), toQt(canvasColours::black));
}

void CanvasWidget::paintLabel(QPainter& painter, const CanvasLabel& label) const
{
    painter.save();
    // Intersected with the scene clip already set, so a label stays inside both. The restore drops
    // this clip and the reset transform before the next label.
    painter.setClipRect(toQt(label.clip), Qt::IntersectClip);
    // The text starts where the canvas puts it and keeps its own, slower, growth.
    const QPointF baseline = painter.transform().map(QPointF(label.baseline.x, label.baseline.y));
    painter.resetTransform();
    painter.translate(baseline);
    painter.scale(labelScale(), labelScale());
    painter.setFont(fontFor(label.font));
    painter.setPen(toQt(canvasColours::black));
    painter.drawText(QPointF(0, 0), QString::fromStdString(label.text));
    painter.restore();
}

void CanvasWidget::paintDragFrame(QPainter& painter) const
{
    const auto frame = mouse_.dragFrame();
    if (!frame)
        return;
    painter.save();
    // XOR with the white pen inverts whatever lies under the line. The whole canvas is repainted
    // each time, so no earlier frame needs erasing.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(invertingPen(Qt::SolidLine));
    painter.drawRect(alongEdge(*frame));
    painter.restore();
}

void CanvasWidget::paintFocusFrame(QPainter& painter, const Rect& frame) const
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen = invertingPen(Qt::DashLine);
    pen.setWidth(focusFrameWidth);
    painter.setPen(pen);
    painter.drawRect(alongEdge(frame));
    painter.restore();
}

void CanvasWidget::paintHiddenOutlines(QPainter& painter) const
{
    // Nothing is drawn unless the mouse reports hidden outlines; they are clipped to their own
    // region as well as the scene's.
    const auto& hidden = mouse_.hiddenOutlines();
    if (!hidden)
        return;
    painter.save();
    painter.setClipRect(toQt(hidden->clip), Qt::IntersectClip);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(invertingPen(Qt::DotLine));
    for (const Rect& rect : hidden->outlines)
        painter.drawRect(alongEdge(rect));
    painter.restore();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    // While playing, a press reaches neither the canvas mouse nor the base class.
    if (playing_())
        return;
    // A mouse press drops the keyboard cue, so the focus frame disappears.
    keyboardCue_ = false;
    const Point point = canvasPoint(event->position());
    if (event->button() == Qt::LeftButton)
        mouse_.press(point);
    else if (event->button() == Qt::RightButton)
        mouse_.rightPress(point);
    else
        return QWidget::mousePressEvent(event);
    // Only left and right presses get here; other buttons went to the base class above.
    inputHandled();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    const Point point = canvasPoint(event->position());
    // A drag takes the move and repaints its frame. Without a drag, the cursor follows only while
    // no button is held; a move with a button down but no drag does nothing.
    if (mouse_.dragging()) {
        mouse_.move(point);
        update();
    } else if (event->buttons() == Qt::NoButton) {
        showCursorAt(point);
    }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const Point point = canvasPoint(event->position());
    // Release is not gated by playing_, so a press made before play began still gets its release.
    if (event->button() == Qt::LeftButton)
        mouse_.release(point);
    else if (event->button() == Qt::RightButton)
        mouse_.rightRelease();
    else
        return QWidget::mouseReleaseEvent(event);
    // The cursor is worked out again, as the release may have changed what lies under the point.
    showCursorAt(point);
    inputHandled();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Other buttons, and any double click while playing, go to the base class.
    if (event->button() != Qt::LeftButton || playing_())
        return QWidget::mouseDoubleClickEvent(event);
    mouse_.doubleClick(canvasPoint(event->position()));
    inputHandled();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event)
{
    // Escape only cancels a drag. Otherwise it falls through windowKey, which does not take it, to
    // the base class.
    if (event->key() == Qt::Key_Escape && mouse_.dragging()) {
        mouse_.escape();
        inputHandled();
        return;
    }
    // While dragging or playing, every other key goes to the base class untouched.
    if (mouse_.dragging() || playing_() || !windowKey(*event))
        return QWidget::keyPressEvent(event);
    keyboardCue_ = true;
    inputHandled();
    describeChosenWindow();
}

bool CanvasWidget::windowKey(const QKeyEvent& event)
{
    using Direction = CanvasKeys::Direction;
    // Shift makes a step coarse and Control turns a move into a resize: Ctrl+Shift+Left resizes
    // leftward by a coarse step.
    const bool coarse = event.modifiers() & Qt::ShiftModifier;
    const bool sizing = event.modifiers() & Qt::ControlModifier;
    const auto arrow = [&](Direction direction) {
        sizing ? keys_.resize(direction, coarse) : keys_.move(direction, coarse);
    };
    const int key = event.key();
    // Qt's digit key codes are consecutive, so Key_7 minus Key_0 chooses 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        keys_.chooseDigit(key - Qt::Key_0);
    else if (key == Qt::Key_Left)
        arrow(Direction::left);
    else if (key == Qt::Key_Right)
        arrow(Direction::right);
    else if (key == Qt::Key_Up)
        arrow(Direction::up);
    else if (key == Qt::Key_Down)
        arrow(Direction::down);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        keys_.toggleMaximize();
    else if (key == Qt::Key_Space && keys_.selected() != 0)
        Q_EMIT switchAsked(keys_.selected());
    else
        return false;
    // Space with no window chosen (0) falls into the final else and is not taken.
    return true;
}

// Tab and Shift+Tab choose the next or previous window; past the last (or the first) the
// focus leaves the canvas, so the keyboard is never caught in it.
bool CanvasWidget::focusNextPrevChild(bool next)
{
    // step returns false past either end; the base class then moves the focus out of the canvas.
    if (!mouse_.dragging() && !playing_() && keys_.step(next)) {
        keyboardCue_ = true;
        update();
        describeChosenWindow();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void CanvasWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Come in by Tab, the keys start at the first window; by Shift+Tab, at the last. A click
    // chooses the window it lands on.
    const bool byTab = event->reason() == Qt::TabFocusReason;
    // Other reasons, such as a click or window activation, keep the keys' choice and the cue as
    // they were.
    if (byTab || event->reason() == Qt::BacktabFocusReason) {
        keys_.enter(byTab);
        keyboardCue_ = true;
    }
    update();
    describeChosenWindow();
}

void CanvasWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Losing focus drops the cue and cancels any drag, as Escape could no longer reach it.
    keyboardCue_ = false;
    loseCapture();
    update();
}

void CanvasWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden canvas cannot receive the release, so a running drag is cancelled.
    loseCapture();
}

// Another window took the mouse (a message box, a page switched from the keyboard) while a
// button was down.
void CanvasWidget::loseCapture()
{
    // Without a drag there is nothing to cancel, and no windowsChanged is sent.
    if (!mouse_.dragging())
        return;
    mouse_.captureLost();
    inputHandled();
}

void CanvasWidget::showCursorAt(Point point)
{
    // While playing, the cursor stays an arrow, as the mouse changes nothing.
    setCursor(playing_() ? Qt::ArrowCursor : cursorFor(mouse_.handleAt(point)));
}

void CanvasWidget::describeChosenWindow()
{
    const QString keysHelp = qtString(StringId::canvasKeysDescription);
    const int chosen = keys_.selected();
    // 0 means no window is chosen, so the description is the keys help alone.
    if (chosen == 0) {
        setAccessibleDescription(keysHelp);
        return;
    }
    // What the canvas writes on the window, line by line; a window not drawn is off.
    QStringList lines;
    // A fresh scene with default options, not scene_, so the text follows the mirror as it is now
    // rather than the last painted scene. Labels are trimmed and joined, so labels A and B give
    // "A, B. " followed by the keys help.
    for (const DrawnWindow& window : buildCanvasScene(mirror_, {}).windows)
        if (window.number == chosen)
            for (const CanvasLabel& label : window.labels)
                lines.append(QString::fromStdString(label.text).trimmed());
    const QString shown =
        lines.isEmpty() ? QString::fromStdString(formatString(StringId::chosenWindowOff, chosen))
                        : lines.join(QStringLiteral(", "));
    setAccessibleDescription(shown + QStringLiteral(". ") + keysHelp);
}

void CanvasWidget::inputHandled()
{
    // Restarts or stops the blink and repaints before telling the page, which then reads the new
    // window states.
    refresh();
    Q_EMIT windowsChanged();
}

} // namespace kivo::gui
