// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "gui/app/CheckedEdit.h"
#include "gui/screen/CanvasWidget.h"
#include "gui/screen/VirtualScreenPage.h"
#include "gui/screen/VirtualScreenPageIds.h"

#include "core/mirror/CanvasGeometry.h"
#include "core/screen/CanvasScene.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace kivo::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

namespace ids = gui::virtualScreenPageIds;
// A row of a window's top band below its sizing handles.
constexpr int bandRow = 9;

// The panel up against the simulated Quadrix (ten windows side by side, window 1 in front),
// shown on the Virtual Screen page; what it writes from then on is recorded.
class VirtualScreenPage : public MainWindowFixture {
protected:
    // The window is activated and awaited, since the keyboard tests need real focus. The checks
    // confirm that the page shown first is the Virtual Screen page.
    VirtualScreenPage()
    {
        startUp();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(window->activePage(), Page::virtualScreen);
    }

    gui::VirtualScreenPage& page()
    {
        return dynamic_cast<gui::VirtualScreenPage&>(window->page(Page::virtualScreen));
    }
    gui::CanvasWidget& canvas() { return page().canvas(); }
    DeviceMirror& mirror() { return window->mirror(); }

    template <typename Control> Control& control(int id)
    {
        return findControl<Control>(page(), id);
    }

    // The canvas pixel a widget point falls on.
    Point canvasPixel(QPoint widgetPoint)
    {
        // The canvas transform maps canvas to widget coordinates, so its inverse gives canvas
        // coordinates. Flooring picks the pixel the point lies in. With a scale of 2, widget x 41
        // maps to 20.5 and floors to pixel 20.
        const QPointF p = canvas().canvasTransform().inverted().map(QPointF(widgetPoint));
        return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
    }
    // The widget point in the middle of a canvas pixel.
    QPoint widgetPoint(Point pixel)
    {
        // Aims at the pixel's centre, so rounding to a widget point cannot land on a neighbouring
        // pixel's border.
        return canvas().canvasTransform().map(QPointF(pixel.x + 0.5, pixel.y + 0.5)).toPoint();
    }

    // The window second in the stack.
    int windowBehind()
    {
        // Searches windows 1 to 10 for priority 2, the window just behind the front one. It throws
        // if none has it.
        for (int number = 1; number <= 10; ++number)
            if (mirror().window(number).priority == 2)
                return number;
        throw std::runtime_error("no second window");
    }
    // The widget point on the middle of a view rectangle.
    QPoint middleOf(const Rect& view)
    {
        // Integer division rounds the middle down; for left 0 and right 101 it gives 50.
        return widgetPoint({(view.left + view.right) / 2, (view.top + view.bottom) / 2});
    }
};

// One way of ending a drag. `placed` says whether the drag should be applied and sent to the
// device.
struct DragEnd {
    const char* name;
    // Ends the drag on the canvas; `other` is another control of the page.
    std::function<void(gui::CanvasWidget& canvas, QWidget& other, QPoint at)> end;
    bool placed;
};

// Cases show by name in test output.
void PrintTo(const DragEnd& c, std::ostream* out) { *out << c.name; }

class EndOfDrag : public VirtualScreenPage, public ::testing::WithParamInterface<DragEnd> {};

TEST_P(EndOfDrag, RaisesAtThePressAndPlacesOnlyWhenTheDragIsKept)
{
    // Starts on the second window, so the press itself has to raise it.
    const int number = windowBehind();
    const Rect start = mirror().window(number).viewRect;
    const Rect placed = mirror().window(number).destRect;
    const QPoint from = middleOf(start);
    const QPoint to = from + QPoint(40, 30);
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
    const std::string raise = "priority " + std::to_string(number) + " 1\n";
    // Pressing the mouse alone raises the window at once, before any move.
    EXPECT_THAT(wire(), ElementsAre(raise));
    QTest::mouseMove(&canvas(), to);
    // Description edit 3 is passed as the other control, for the case where focus is taken away.
    GetParam().end(canvas(), control<gui::CheckedEdit>(ids::description(3)), to);

    const Point grabbed = canvasPixel(from);
    const Point released = canvasPixel(to);
    // The expected move is measured in canvas pixels between the grabbed and released points, not
    // in widget pixels.
    const Rect moved = start.translated(released.x - grabbed.x, released.y - grabbed.y);
    // A cancelled drag leaves the view where it started.
    const Rect expected = GetParam().placed ? moved : start;
    EXPECT_EQ(mirror().window(number).viewRect, expected);
    // A kept drag sends the raise again, then one move command from the new view rectangle and the
    // stored destination rectangle.
    if (GetParam().placed)
        EXPECT_THAT(wire(),
                    ElementsAre(raise, raise,
                                moveCommand(number, moved, placed, mirror().outputTiming.HACT,
                                            mirror().outputTiming.VACT)));
    else
        EXPECT_THAT(wire(), ElementsAre(raise));
    // Whatever the ending, the canvas is no longer in a drag afterwards.
    EXPECT_FALSE(canvas().mouse().dragging());
    // The raised window is drawn in front, where it now is: its top band, below the handles,
    // in the active blue from its first canvas pixel to its last, and not beyond.
    const QImage drawn = canvas().grab().toImage();
    const auto colourAt = [&](int x) {
        // Samples the centre of canvas pixel x on the band row, mapped to a widget point in the
        // grabbed image.
        const QPointF centre =
            canvas().canvasTransform().map(QPointF(x + 0.5, expected.top + bandRow + 0.5));
        return drawn.pixelColor(static_cast<int>(centre.x()), static_cast<int>(centre.y()));
    };
    const QColor active(0, 0, 170);
    // Right is exclusive: right - 1 is the last blue column and right the first column past it.
    EXPECT_EQ(colourAt(expected.left), active);
    EXPECT_EQ(colourAt(expected.right - 1), active);
    EXPECT_NE(colourAt(expected.left - 1), active);
    EXPECT_NE(colourAt(expected.right), active);
}

// Release keeps the drag. Escape and a right-button press cancel it before the left button comes
// up. Taking the focus ends it without any release and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfDrag,
    ::testing::Values(
        DragEnd{"release",
                [](gui::CanvasWidget& canvas, QWidget&, QPoint at) {
                    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at);
                },
                true},
        DragEnd{"escape",
                [](gui::CanvasWidget& canvas, QWidget&, QPoint at) {
                    QTest::keyClick(&canvas, Qt::Key_Escape);
                    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at);
                },
                false},
        DragEnd{"rightButton",
                [](gui::CanvasWidget& canvas, QWidget&, QPoint at) {
                    QTest::mousePress(&canvas, Qt::RightButton, {}, at);
                    QTest::mouseRelease(&canvas, Qt::RightButton, {}, at);
                    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at);
                },
                false},
        // Another control takes the focus while the button is down: the drag so far is kept.
        DragEnd{"focusTaken",
                [](gui::CanvasWidget& canvas, QWidget& other, QPoint) {
                    ASSERT_TRUE(canvas.hasFocus());
                    other.setFocus();
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualScreenPage, OnApplyOnlySendsNothingUntilApplySendsTheWholeLayout)
{
    // With apply-only mode chosen, the Apply button is enabled.
    control<QRadioButton>(ids::onApplyOnly).click();
    ASSERT_TRUE(control<QPushButton>(ids::apply).isEnabled());
    const int number = windowBehind();
    const Rect start = mirror().window(number).viewRect;
    const Rect placed = mirror().window(number).destRect;
    // Recorded before the drag, so every window except the dragged one is compared with what was
    // first read.
    std::vector<std::string> asRead; // the windows where the device reported them
    for (int n = 1; n <= 10; ++n)
        asRead.push_back(placementLine(n, mirror().window(n).destRect));
    const QPoint from = middleOf(start);
    const QPoint to = from + QPoint(-30, 45);
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&canvas(), to);
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
    control<QCheckBox>(ids::windowBox(3)).click();
    // The drag and the check box change only the page; nothing reaches the device until Apply.
    EXPECT_THAT(wire(), IsEmpty());

    control<QPushButton>(ids::apply).click();
    const Point grabbed = canvasPixel(from);
    const Point released = canvasPixel(to);
    const Rect moved = start.translated(released.x - grabbed.x, released.y - grabbed.y);
    // Every window the drag left alone keeps the rectangle the device reported.
    std::vector<std::string> expected{"win all off off off off off off off off off off\n"};
    for (int n = 1; n <= 10; ++n) {
        const WindowRecord& w = mirror().window(n);
        expected.push_back("priority " + std::to_string(n) + " " + std::to_string(w.priority) +
                           "\n");
        expected.push_back(n == number ? moveCommand(n, moved, placed, mirror().outputTiming.HACT,
                                                     mirror().outputTiming.VACT)
                                       : asRead.at(static_cast<std::size_t>(n - 1)));
    }
    // The third "off" is window 3, whose box was unticked before Apply.
    expected.push_back("win all on on off on on on on on on on\n");
    EXPECT_THAT(wire(), ElementsAreArray(expected));
    // The dragged window was raised to the front by the press.
    EXPECT_EQ(mirror().window(number).priority, 1);
}

TEST_F(VirtualScreenPage, WindowCheckBoxSwitchesTheWindowAndFollowsTheStack)
{
    QCheckBox& box = control<QCheckBox>(ids::windowBox(3));
    ASSERT_TRUE(box.isChecked());
    box.click();
    // Switching a window off gives it priority 0.
    EXPECT_THAT(wire(), ElementsAre("win 3 off\n"));
    EXPECT_EQ(mirror().window(3).priority, 0);
    box.click();
    // Switching it back on sends the switch and then a raise, putting it at priority 1.
    EXPECT_THAT(wire(), ElementsAre("win 3 off\n", "win 3 on\n", "priority 3 1\n"));
    EXPECT_EQ(mirror().window(3).priority, 1);
    EXPECT_TRUE(box.isChecked());
}

TEST_F(VirtualScreenPage, OnlyTheDevicesWindowsHaveBoxesAndDescriptions)
{
    // A device with four windows, window 2 off. mirrorChanged makes the page rebuild from the
    // mirror.
    mirror().windowCount = 4;
    mirror().window(2).priority = 0;
    window->mirrorChanged(MirrorPart::windows);
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        // Boxes and descriptions past window 4 are hidden. A box is ticked only for windows that
        // exist and are on.
        EXPECT_EQ(control<QCheckBox>(ids::windowBox(number)).isVisible(), number <= 4);
        EXPECT_EQ(control<gui::CheckedEdit>(ids::description(number)).isVisible(), number <= 4);
        EXPECT_EQ(control<QCheckBox>(ids::windowBox(number)).isChecked(),
                  number <= 4 && number != 2);
    }
}

TEST_F(VirtualScreenPage, PointerOverTheFrontWindowShowsWhatADragWouldDo)
{
    const Rect v = mirror().window(1).viewRect;
    const int middleX = (v.left + v.right) / 2;
    const int middleY = (v.top + v.bottom) / 2;
    // Right and bottom are exclusive, so the far corners are probed two pixels in and the near
    // ones one pixel in.
    const struct {
        Point at;
        Qt::CursorShape shape;
    } cases[] = {
        {{v.left + 1, v.top + 1}, Qt::SizeFDiagCursor},
        {{v.right - 2, v.bottom - 2}, Qt::SizeFDiagCursor},
        {{v.right - 2, v.top + 1}, Qt::SizeBDiagCursor},
        {{v.left + 1, v.bottom - 2}, Qt::SizeBDiagCursor},
        {{middleX, v.top + 1}, Qt::SizeVerCursor},
        {{v.left + 1, middleY}, Qt::SizeHorCursor},
        {{middleX, middleY}, Qt::SizeAllCursor},
        {{v.right + 20, middleY}, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        QTest::mouseMove(&canvas(), widgetPoint(c.at));
        EXPECT_EQ(canvas().cursor().shape(), c.shape);
    }
}

// An edit on the page together with the ini section and key its text should land in.
struct TextCase {
    const char* name;
    int editId;
    const char* section;
    const char* key;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class CommittedText : public VirtualScreenPage, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CommittedText, IsKeptInTheIniFileOnEnter)
{
    auto& edit = control<gui::CheckedEdit>(GetParam().editId);
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("Lobby camera"));
    // Typing alone stores nothing.
    EXPECT_EQ(profile().readString(GetParam().section, GetParam().key), "");
    QTest::keyClick(&edit, Qt::Key_Return);
    // Enter commits the text to the profile without writing to the device.
    EXPECT_EQ(profile().readString(GetParam().section, GetParam().key), "Lobby camera");
    EXPECT_THAT(wire(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommittedText,
    ::testing::Values(TextCase{"windowDescription", ids::description(3), "DESCRIPTIONS", "desc3"},
                      TextCase{"arrangementName", ids::name(2), "CUSTOM2", "desc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualScreenPage, StoringAUserArrangementSelectsItsNameForTyping)
{
    auto& name = control<gui::CheckedEdit>(ids::name(2));
    name.setText(QStringLiteral("Old name"));
    // Shift held while clicking a user button stores the arrangement instead of recalling it.
    keys.shift = true;
    control<QPushButton>(ids::userButton(2)).click();
    ASSERT_EQ(prompter.texts.size(), 1u);
    // Storing asks once, marks the arrangement as set in the profile, then focuses its name with
    // all of it selected.
    EXPECT_EQ(profile().readString("CUSTOM2", "Set"), "1");
    EXPECT_TRUE(name.hasFocus());
    EXPECT_EQ(name.selectedText(), "Old name");
}

// A point 20 pixels in and 5 down from the view's top-left, which the swap tests click as the
// window's marker.
Point markerOf(const WindowRecord& window)
{
    return {window.viewRect.left + 20, window.viewRect.top + 5};
}

TEST_F(VirtualScreenPage, SwapMarkerBlinksOnlyUntilASecondMarkerIsClicked)
{
    const Rect third = mirror().window(3).viewRect;
    const Rect fifth = mirror().window(5).viewRect;
    // The first marker clicked starts a 300 ms blink while it waits for a partner.
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, widgetPoint(markerOf(mirror().window(3))));
    EXPECT_TRUE(canvas().blinkTimer().isActive());
    EXPECT_EQ(canvas().blinkTimer().interval(), 300);
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, widgetPoint(markerOf(mirror().window(5))));
    EXPECT_FALSE(canvas().blinkTimer().isActive());
    // The second click stops the blink and swaps the two windows' view rectangles.
    EXPECT_EQ(mirror().window(3).viewRect, fifth);
    EXPECT_EQ(mirror().window(5).viewRect, third);
}

// A window switched off while its marker waits is no partner for a swap: the wait ends, the
// next marker clicked waits instead, and the window that is on stays on.
TEST_F(VirtualScreenPage, WindowSwitchedOffWhileItsMarkerWaitsIsNotSwapped)
{
    const Rect fifth = mirror().window(5).viewRect;
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, widgetPoint(markerOf(mirror().window(3))));
    control<QCheckBox>(ids::windowBox(3)).click();
    EXPECT_FALSE(canvas().blinkTimer().isActive());
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, widgetPoint(markerOf(mirror().window(5))));
    // Only the switch-off is written; no swap is sent.
    EXPECT_THAT(wire(), ElementsAre("win 3 off\n"));
    EXPECT_TRUE(canvas().blinkTimer().isActive());
    EXPECT_EQ(mirror().window(3).priority, 0);
    EXPECT_NE(mirror().window(5).priority, 0);
    EXPECT_EQ(mirror().window(5).viewRect, fifth);
    EXPECT_EQ(mirror().blinkEnabled, 5);
    EXPECT_TRUE(control<QCheckBox>(ids::windowBox(5)).isChecked());
}

// The keyboard alone, as an operator without a mouse works: every key goes to whatever has the
// focus.
class CanvasByKeys : public VirtualScreenPage {
protected:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Sends the key to whatever has focus, so Tab can move the focus off the canvas between
        // presses.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The control Tab visits just before the canvas.
    QWidget& beforeCanvas()
    {
        // Walks back along the focus chain past widgets that Tab skips or that are hidden.
        QWidget* w = canvas().previousInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible())
            w = w->previousInFocusChain();
        return *w;
    }
    // The window the canvas keys currently act on.
    int chosen() { return canvas().keys().selected(); }
    std::string moved(int number, const Rect& view, const Rect& placed)
    {
        return moveCommand(number, view, placed, mirror().outputTiming.HACT,
                           mirror().outputTiming.VACT);
    }
};

TEST_F(CanvasByKeys, MoveSizeMaximiseAndSwitchAWindowAsTheMouseWould)
{
    beforeCanvas().setFocus();
    press(Qt::Key_Tab);
    ASSERT_TRUE(canvas().hasFocus());
    // Tabbing onto the canvas chooses window 1; a digit chooses that window directly.
    EXPECT_EQ(chosen(), 1);
    press(Qt::Key_3);
    ASSERT_EQ(chosen(), 3);
    // A screen reader hears which window the keys act on, as the canvas labels it.
    EXPECT_TRUE(canvas().accessibleDescription().startsWith(QStringLiteral("Window 3, 3rd, ")))
        << canvas().accessibleDescription().toStdString();
    const Rect start = mirror().window(3).viewRect;
    const Rect placed = mirror().window(3).destRect;

    press(Qt::Key_Right);
    // An arrow moves the chosen window by one canvas pixel; with Shift it moves 10.
    const Rect right = start.translated(1, 0);
    const std::string first = moved(3, right, placed);
    EXPECT_EQ(mirror().window(3).viewRect, right);
    press(Qt::Key_Down, Qt::ShiftModifier);
    const Rect down = right.translated(0, 10);
    EXPECT_EQ(mirror().window(3).viewRect, down);
    // Each move raises window 3 and then sends the new placement.
    EXPECT_THAT(wire(), ElementsAre("priority 3 1\n", "priority 3 1\n", first, "priority 3 1\n",
                                    moved(3, down, placed)));

    link.writes.clear();
    press(Qt::Key_Left, Qt::ControlModifier);
    // Ctrl with Left narrows the window by one pixel from its right edge.
    EXPECT_EQ(mirror().window(3).viewRect,
              (Rect{down.left, down.top, down.right - 1, down.bottom}));
    // Return maximises; Enter restores; Space switches the window off.
    press(Qt::Key_Return);
    EXPECT_TRUE(mirror().window(3).maximised);
    press(Qt::Key_Enter);
    EXPECT_FALSE(mirror().window(3).maximised);
    press(Qt::Key_Space);
    EXPECT_EQ(mirror().window(3).priority, 0);
    EXPECT_FALSE(control<QCheckBox>(ids::windowBox(3)).isChecked());
    EXPECT_TRUE(canvas().accessibleDescription().startsWith(QStringLiteral("Window 3, off. ")));
    const std::string full =
        placementLine(3, {0, 0, mirror().outputTiming.HACT, mirror().outputTiming.VACT});
    // Seven writes. The ones at index 1 and 5 (the narrowing and the restore placements) are not
    // matched exactly. Index 3 is the window filling the whole output.
    ASSERT_EQ(wire().size(), 7u);
    EXPECT_THAT(
        std::vector({wire()[0], wire()[2], wire()[3], wire()[4], wire()[6]}),
        ElementsAre("priority 3 1\n", "priority 3 1\n", full, "priority 3 1\n", "win 3 off\n"));
    EXPECT_TRUE(canvas().hasFocus());
}

TEST_F(CanvasByKeys, TabGoesThroughTheWindowsAndOutAtEitherEnd)
{
    beforeCanvas().setFocus();
    press(Qt::Key_Tab);
    // Digit 0 chooses window 10.
    press(Qt::Key_0);
    EXPECT_EQ(chosen(), 10);
    // Tab past the last window leaves the canvas for the next control.
    press(Qt::Key_Tab);
    EXPECT_FALSE(canvas().hasFocus());
    QWidget* after = QApplication::focusWidget();

    // Backtab comes back in at window 10, then steps down one window per press until it leaves
    // past window 1.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(canvas().hasFocus());
    std::vector<int> visited{chosen()};
    while (canvas().hasFocus()) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        if (canvas().hasFocus())
            visited.push_back(chosen());
    }
    EXPECT_THAT(visited, ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 2, 1));
    EXPECT_EQ(QApplication::focusWidget(), &beforeCanvas());
    EXPECT_NE(after, &canvas());
    // Moving between windows by Tab sends nothing.
    EXPECT_THAT(wire(), IsEmpty());
}

TEST_F(CanvasByKeys, ChosenWindowIsOutlinedWhileTheCanvasHasTheFocus)
{
    beforeCanvas().setFocus();
    // Grabbed before the canvas has focus, to compare with the picture once window 5 is chosen.
    const QImage unfocused = canvas().grab().toImage();
    press(Qt::Key_Tab);
    press(Qt::Key_5);
    const QImage focused = canvas().grab().toImage();
    const Rect chosenView = mirror().window(5).viewRect;
    // Along the chosen window's left edge the picture changes; nowhere else but at its frame.
    const auto differs = [&](QPoint at) {
        return focused.pixelColor(at) != unfocused.pixelColor(at);
    };
    int changed = 0;
    // Samples each row of the chosen window's left edge; more than a third of them must change.
    for (int y = chosenView.top; y < chosenView.bottom; ++y)
        changed += differs(widgetPoint({chosenView.left, y})) ? 1 : 0;
    EXPECT_GT(changed, chosenView.height() / 3);
    // Give or take a canvas pixel, where a screen pixel falls on a canvas pixel's border.
    const Rect around{chosenView.left - 1, chosenView.top - 1, chosenView.right + 1,
                      chosenView.bottom + 1};
    const Rect inside{chosenView.left + 3, chosenView.top + 3, chosenView.right - 3,
                      chosenView.bottom - 3};
    // Any changed screen pixel must fall within one canvas pixel outside the frame and no more
    // than three inside it.
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (differs({x, y})) {
                const Point pixel = canvasPixel({x, y});
                ASSERT_TRUE(around.contains(pixel) && !inside.contains(pixel))
                    << pixel.x << "," << pixel.y;
            }
}

// The main window at a size a large screen gives it, against the size the pages were drawn at.
class LargeWindow : public VirtualScreenPage {
protected:
    // Roughly twice the 900 x 540 size the first test starts from.
    static constexpr QSize large{1900, 1000};

    void growWindow()
    {
        window->resize(large);
        QApplication::processEvents();
    }
    // Where the canvas is drawn, in widget pixels.
    static QRectF drawnCanvas(gui::CanvasWidget& canvas)
    {
        // The whole canvas rectangle mapped to widget pixels, showing where the canvas is drawn
        // and at what scale.
        return canvas.canvasTransform().mapRect(toQRectF(canvas::canvasRect));
    }
    static QRectF toQRectF(const Rect& r) { return QRectF(r.left, r.top, r.width(), r.height()); }
};

TEST_F(LargeWindow, BothCanvasesTakeTheSpareRoomAndKeepTheirShape)
{
    // Both pages with a canvas get the same checks, each starting from 900 x 540.
    for (const Page shown : {Page::virtualScreen, Page::presentationEngine}) {
        SCOPED_TRACE(static_cast<int>(shown));
        window->resize(900, 540);
        window->setActivePage(shown);
        QApplication::processEvents();
        auto& canvas = *window->page(shown).findChild<gui::CanvasWidget*>();
        const QRectF normal = drawnCanvas(canvas);
        growWindow();
        const QRectF grown = drawnCanvas(canvas);
        EXPECT_GT(grown.width(), 2.5 * normal.width());
        // The aspect ratio may change by at most 0.01.
        EXPECT_NEAR(grown.width() / grown.height(), normal.width() / normal.height(), 0.01);
        // Fills its widget one way, is centred the other.
        EXPECT_TRUE(QRectF(canvas.rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(grown));
        // Touching both sides in one direction and being narrower in the other means the canvas
        // fills one way and is centred the other.
        EXPECT_TRUE(std::abs(grown.width() - canvas.width()) < 1 ||
                    std::abs(grown.height() - canvas.height()) < 1);
    }
}

TEST_F(LargeWindow, DragSendsWhatTheSameDragInCanvasPixelsSendsAtTheNormalSize)
{
    growWindow();
    const int number = windowBehind();
    const Rect start = mirror().window(number).viewRect;
    const Rect placed = mirror().window(number).destRect;
    // The grab and release are given in canvas pixels and mapped to the larger widget.
    const Point grab{(start.left + start.right) / 2, (start.top + start.bottom) / 2};
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, widgetPoint(grab));
    QTest::mouseMove(&canvas(), widgetPoint({grab.x + 20, grab.y + 15}));
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, widgetPoint({grab.x + 20, grab.y + 15}));
    const std::string raise = "priority " + std::to_string(number) + " 1\n";
    // A drag of 20 by 15 canvas pixels moves the window by exactly that, whatever the widget
    // scale.
    EXPECT_THAT(wire(),
                ElementsAre(raise, raise,
                            moveCommand(number, start.translated(20, 15), placed,
                                        mirror().outputTiming.HACT, mirror().outputTiming.VACT)));
}

TEST_F(LargeWindow, LabelsShowWholeInFourColumns)
{
    growWindow();
    // The front window's handles would stand in the way.
    control<QCheckBox>(ids::sizingMarkers).click();
    const QImage drawn = canvas().grab().toImage();
    // Text cut by a window's edge runs into the last white column inside its frame; whole text
    // leaves it white. The coordinates are the longest line of the sim's windows.
    const auto inkAt = [&](int x, int top, int bottom) {
        // Ink is any pixel in column x from top to bottom (exclusive) with a gray level below 128.
        for (int y = top; y < bottom; ++y)
            if (qGray(drawn.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int checked = 0;
    for (const DrawnWindow& shown : buildCanvasScene(mirror(), {}).windows)
        for (const CanvasLabel& label : shown.labels) {
            SCOPED_TRACE(label.text);
            const QPointF baseline =
                canvas().canvasTransform().map(QPointF(label.baseline.x, label.baseline.y));
            const QPointF lastWhite =
                canvas().canvasTransform().map(QPointF(shown.inner.right - 0.5, 0));
            // Takes the text top as 10 label units above the baseline, scaled to the widget.
            const int textTop = static_cast<int>(baseline.y() - 10 * canvas().labelScale());
            EXPECT_FALSE(
                inkAt(static_cast<int>(lastWhite.x()), textTop, static_cast<int>(baseline.y())));
            ++checked;
        }
    // At least 30 labels must have been checked, so an empty scene cannot pass.
    EXPECT_GE(checked, 30);
}

// Whether `b` comes after `a` reading row by row: on a lower row, or on the same row further
// right.
bool readsAfter(const QRect& a, const QRect& b)
{
    // QRect's bottom is inclusive. For a spanning rows 0 to 20 from left 10, b at rows 5 to 25 and
    // left 50 shares the row and lies further right, so it reads after.
    const bool lower = b.top() > a.bottom();
    const bool sameRow = b.top() <= a.bottom() && a.top() <= b.bottom();
    return lower || (sameRow && b.left() > a.left());
}

TEST_F(VirtualScreenPage, TabFollowsTheRowsFromTopToBottom)
{
    QWidget& page = this->page();
    const auto onPage = [&](const QWidget& w) {
        return QRect(w.mapTo(&page, QPoint(0, 0)), w.size());
    };
    // The controls Tab visits, with the group each sits in.
    std::vector<std::pair<QGroupBox*, QWidget*>> visited;
    // Follows the whole focus chain round to the page, keeping only controls on the page that Tab
    // stops at now.
    for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain())
        if (page.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            visited.emplace_back(qobject_cast<QGroupBox*>(w->parentWidget()), w);
    ASSERT_GT(visited.size(), 30u);

    std::vector<QGroupBox*> groups{visited.front().first};
    for (std::size_t i = 1; i < visited.size(); ++i) {
        const auto& [group, control] = visited[i];
        const auto& [previousGroup, previous] = visited[i - 1];
        SCOPED_TRACE(control->objectName().toStdString());
        // Every such control must sit directly in a group box.
        ASSERT_NE(group, nullptr);
        // Within one group, each control must read after the one before it.
        if (group == previousGroup) {
            EXPECT_TRUE(readsAfter(onPage(*previous), onPage(*control)))
                << "within " << group->title().toStdString();
            continue;
        }
        // On a change of group, the new group must be one not visited before and must read after
        // the last group left.
        EXPECT_THAT(groups, Not(Contains(group))) << "Tab comes back to a group it has left";
        EXPECT_TRUE(readsAfter(onPage(*groups.back()), onPage(*group)))
            << group->title().toStdString() << " after " << groups.back()->title().toStdString();
        groups.push_back(group);
    }
}

} // namespace
} // namespace kivo::test
