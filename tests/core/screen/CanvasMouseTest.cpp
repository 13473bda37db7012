// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenFixture.h"

#include "core/screen/CanvasMouse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr Rect view1{100, 100, 200, 180};
constexpr Rect view2{150, 120, 300, 220};
constexpr Rect view3{20, 30, 120, 130};
constexpr Rect view4{250, 40, 350, 140};

// Four windows stacked 1 (front), 2, 3, 4; 3 and 4 overlap no other window.
class CanvasMouseTest : public ScreenFixture {
protected:
    CanvasMouseTest()
    {
        window(1).viewRect = view1;
        window(2).viewRect = view2;
        window(3).viewRect = view3;
        window(4).viewRect = view4;
    }

    // A click is a press and a release at the same point with no move in between.
    void click(Point p)
    {
        mouse.press(p);
        mouse.release(p);
    }

    CanvasMouse mouse{state.mirror, app, screen};
};

TEST_F(CanvasMouseTest, AClickWithoutMovingLeavesTheFrontWindowAndSendsNothing)
{
    // The point lies inside windows 1 and 2; the front window 1 is the one hit.
    click({150, 140});
    EXPECT_EQ(window(1).viewRect, view1);
    // A corner clicked takes the 4:3 shape on the canvas only.
    click({100, 100});
    EXPECT_EQ(window(1).viewRect, (Rect{100, 100, 206, 180}));
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(CanvasMouseTest, AWindowBehindIsRaisedAtThePressAndPlacedAtTheRelease)
{
    // The point lies in window 2 only, to the right of window 1. The priority line is sent at the
    // press, and window 1 drops to second.
    mouse.press({250, 200});
    EXPECT_THAT(sent(), ElementsAre("priority 2 1"));
    EXPECT_EQ(window(2).priority, 1);
    EXPECT_EQ(window(1).priority, 2);
    EXPECT_TRUE(mouse.dragging());
    mouse.move({255, 205});
    // The drag frame follows the pointer's offset, 5 by 5 here.
    EXPECT_EQ(mouse.dragFrame(), (Rect{155, 125, 305, 225}));
    mouse.release({260, 210});
    // The release sends the priority line again, then the place line in output units for the 10 by
    // 10 move.
    EXPECT_THAT(sent(), ElementsAre("priority 2 1", "wdr 2 269 212 271 191"));
    EXPECT_EQ(window(2).viewRect, (Rect{160, 130, 310, 230}));
    EXPECT_FALSE(mouse.dragFrame());
}

TEST_F(CanvasMouseTest, EscapeTheRightButtonOrALostCaptureBeforeMovingCancel)
{
    // Both ways of cancelling are run in turn. The capture-lost case below comes last and has no
    // move, and none of the three sends anything.
    const std::vector<std::pair<const char*, void (*)(CanvasMouse&)>> cancels{
        {"escape", [](CanvasMouse& m) { m.escape(); }},
        {"right button",
         [](CanvasMouse& m) {
             m.rightPress({150, 140});
         }},
    };
    for (const auto& [name, cancel] : cancels) {
        mouse.press({150, 140});
        mouse.move({190, 170});
        cancel(mouse);
        EXPECT_FALSE(mouse.dragging()) << name;
        EXPECT_EQ(window(1).viewRect, view1) << name;
        EXPECT_FALSE(mouse.hiddenOutlines()) << name;
    }
    mouse.press({150, 140});
    mouse.captureLost();
    EXPECT_EQ(window(1).viewRect, view1);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(CanvasMouseTest, ALostCaptureAfterMovingCommitsWhereThePointerWas)
{
    // A press on the front window sends nothing, so the only lines come from the commit at the
    // last pointer position, (160, 150).
    mouse.press({150, 140});
    mouse.move({160, 150});
    mouse.captureLost();
    EXPECT_THAT(sent(), ElementsAre("priority 1 1", "wdr 1 178 174 181 153"));
}

TEST_F(CanvasMouseTest, AWindowDroppedNearAnEdgeSnapsToIt)
{
    mouse.press({70, 80});
    // Dropped 6 px left, the left edge would be at 14. It snaps to the canvas edge at 11, which
    // the place line sends as output x 0, and the width keeps 100.
    mouse.release({64, 80});
    EXPECT_EQ(window(3).viewRect, (Rect{11, 30, 111, 130}));
    EXPECT_THAT(sent(), ElementsAre("priority 3 1", "priority 3 1", "wdr 3 0 21 180 191"));
}

TEST_F(CanvasMouseTest, DoubleClickMaximisesAndRestoresAtMostNineTenths)
{
    // The window's top-left is placed at (11, 19), so the handle check further on can hit its
    // corner.
    window(1).viewRect = {11, 19, 360, 260};
    // This first click only raises and selects window 1, and the double click then maximises it.
    click({150, 140});
    mouse.doubleClick({150, 140});
    EXPECT_TRUE(window(1).maximised);
    EXPECT_TRUE(app.maximisedFlag);
    EXPECT_EQ(window(1).viewRect, canvas::canvasRect);
    EXPECT_THAT(sent(), ElementsAre("priority 1 1", "wdr 1 0 0 640 480"));
    // No handles to grab while the front window fills the output.
    EXPECT_EQ(mouse.handleAt({11, 19}), Handle::none);

    mouse.press({150, 140});
    mouse.doubleClick({150, 140});
    EXPECT_FALSE(window(1).maximised);
    // Restoring keeps the top-left and shrinks the window from 349 by 241 to 317 by 225.
    EXPECT_EQ(window(1).viewRect, (Rect{11, 19, 328, 244}));
    EXPECT_EQ(mouse.handleAt({11, 19}), Handle::topLeft);
}

TEST_F(CanvasMouseTest, MarkersOfTwoWindowsSwapThemAndTheSameMarkerTwiceCancels)
{
    // (40, 35) lies near window 3's top-left, where its marker is. A press and release there sets
    // window 3 blinking, and a second press on the same marker clears it, with nothing sent.
    mouse.press({40, 35});
    mouse.release({40, 35});
    EXPECT_TRUE(window(3).blink);
    EXPECT_EQ(mirror().blinkEnabled, 3);
    mouse.press({40, 35});
    EXPECT_FALSE(window(3).blink);
    EXPECT_EQ(mirror().blinkEnabled, 0);
    EXPECT_THAT(sent(), IsEmpty());

    mouse.press({40, 35});
    // A marker of a second window while one waits swaps their rects and priorities. For each
    // window a priority line and a place line are sent, and no blink is left on.
    mouse.press({270, 45});
    EXPECT_EQ(window(3).viewRect, view4);
    EXPECT_EQ(window(4).viewRect, view3);
    EXPECT_EQ(window(3).priority, 4);
    EXPECT_EQ(window(4).priority, 3);
    EXPECT_EQ(mirror().blinkEnabled, 0);
    EXPECT_FALSE(window(3).blink || window(4).blink);
    EXPECT_THAT(sent(), ElementsAre("priority 3 4", "wdr 3 432 40 180 191", "priority 4 3",
                                    "wdr 4 16 21 181 191"));
}

// Windows placed exactly (by a preset, or as read from the device) take each other's output
// rectangles exactly, not as the canvas pixels would map them.
TEST_F(CanvasMouseTest, SwappedWindowsExchangeTheirExactOutputRectangles)
{
    // Placing by output rect sets exact rectangles, and sent() then drains the placement's own
    // lines.
    screen.place(3, {0, 0, 512, 384});
    screen.place(4, {512, 384, 640, 480});
    sent();
    // Each marker is taken 20 px right and 5 px down from a window's top-left corner.
    const auto marker = [](const WindowRecord& w) {
        return Point{w.viewRect.left + 20, w.viewRect.top + 5};
    };
    mouse.press(marker(window(3)));
    mouse.press(marker(window(4)));
    EXPECT_THAT(sent(), ElementsAre("priority 3 4", "wdr 3 512 384 128 96", "priority 4 3",
                                    "wdr 4 0 0 512 384"));
}

TEST_F(CanvasMouseTest, AWindowSwitchedOffWhileItsMarkerWaitsIsNeverSwapped)
{
    // Turning window 3 off clears its waiting marker, so the next marker press on window 4 starts
    // a new wait instead of a swap. The priority of window 3 reads 0 while it is off.
    mouse.press({40, 35});
    screen.switchWindow(3, false);
    EXPECT_EQ(mirror().blinkEnabled, 0);
    EXPECT_FALSE(window(3).blink);
    sent();
    mouse.press({270, 45});
    EXPECT_TRUE(window(4).blink);
    EXPECT_EQ(window(3).priority, 0);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(CanvasMouseTest, TheRightButtonOutlinesTheWindowsBehind)
{
    // The outlines are clipped to the front window's rect and include windows 3 and 4 even though
    // they do not overlap window 1; releasing the button clears them.
    mouse.rightPress({150, 140});
    ASSERT_TRUE(mouse.hiddenOutlines());
    EXPECT_EQ(mouse.hiddenOutlines()->clip, view1);
    EXPECT_THAT(mouse.hiddenOutlines()->outlines, UnorderedElementsAre(view2, view3, view4));
    mouse.rightRelease();
    EXPECT_FALSE(mouse.hiddenOutlines());
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(CanvasMouseTest, OnlyWindowsThatAreOnAndOnTheCanvasAreHit)
{
    // Window 1 is left out of the stack. (190, 110) lies only in window 1 and hits nothing, while
    // (160, 130) lies in both windows and hits 2. (5, 5) lies in no window.
    stack({2, 3, 4});
    EXPECT_EQ(mouse.hitWindow({190, 110}), 0);
    EXPECT_EQ(mouse.hitWindow({160, 130}), 2);
    EXPECT_EQ(mouse.hitWindow({5, 5}), 0);
}

} // namespace
} // namespace kivo::test
