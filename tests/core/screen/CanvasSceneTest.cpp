// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/CanvasScene.h"
#include "core/mirror/DeviceMirror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::test {
namespace {

// Four windows on a 640 x 480 output, all present but at priority 0, which leaves them out of the
// scene until a test gives one a priority.
class CanvasSceneTest : public ::testing::Test {
protected:
    CanvasSceneTest()
    {
        mirror.windowCount = 4;
        mirror.outputTiming.HACT = 640;
        mirror.outputTiming.VACT = 480;
        for (int number = 1; number <= 4; ++number) {
            mirror.window(number).present = true;
            mirror.window(number).priority = 0;
        }
    }

    // Makes window 1 the only window in the stack, at priority 1, with the given canvas rectangle.
    // It returns the record so a test can set more fields, and a later call overwrites the
    // rectangle.
    WindowRecord& front(const Rect& view)
    {
        WindowRecord& w = mirror.window(1);
        w.priority = 1;
        w.viewRect = view;
        return w;
    }

    // Collects the label texts of window 1 in drawing order, and gives an empty vector when window
    // 1 is not drawn.
    std::vector<std::string> labelsOfFront(const SceneOptions& options = {})
    {
        std::vector<std::string> texts;
        for (const DrawnWindow& drawn : buildCanvasScene(mirror, options).windows)
            if (drawn.number == 1)
                for (const CanvasLabel& label : drawn.labels)
                    texts.push_back(label.text);
        return texts;
    }

    // Returns a default DrawnWindow when nothing was drawn, so the checks that follow fail instead
    // of reading an empty vector.
    DrawnWindow only(const SceneOptions& options = {})
    {
        const CanvasScene scene = buildCanvasScene(mirror, options);
        EXPECT_EQ(scene.windows.size(), 1u);
        return scene.windows.empty() ? DrawnWindow{} : scene.windows.front();
    }

    DeviceMirror mirror;
};

// The window's top stays at 87 while its height grows. "Active" needs 48 pixels, the coordinates
// need 56 and the description needs 66. The coordinate numbers fit a canvas origin of (11, 19)
// scaled by 640/354 and 480/251, with each edge cut down. For example the left edge gives (100 −
// 11) · 640/354 = 160.9, so 160, and the right edge gives 341.7, so 341, which makes the width
// 181.
TEST_F(CanvasSceneTest, LabelsAppearAsTheWindowGrowsTaller)
{
    struct Case {
        int height;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        {47, {"Window 1"}},
        {48, {"Window 1", "Active"}},
        {55, {"Window 1", "Active"}},
        {56, {"Window 1", "Active", " 160 130 181 107"}},
        {65, {"Window 1", "Active", " 160 130 181 124"}},
        {66, {"Window 1", "Active", " 160 130 181 126", "Cam"}},
    };
    // The description becomes the fourth label once the window is tall enough.
    mirror.window(1).description = "Cam";
    for (const Case& c : cases) {
        front({100, 87, 200, 87 + c.height});
        // Streaming the height names the case that failed.
        EXPECT_EQ(labelsOfFront(), c.labels) << c.height;
    }
}

// A visible width of 82 gives the short title and 83 gives the long one.
TEST_F(CanvasSceneTest, TitleIsShortUpTo82VisiblePixels)
{
    front({100, 100, 182, 140});
    EXPECT_EQ(labelsOfFront().front(), "W 1");
    front({100, 100, 183, 140});
    EXPECT_EQ(labelsOfFront().front(), "Window 1");
    // Only the part on the canvas counts.
    front({300, 100, 400, 140});
    // The canvas ends at x 364, so only 64 of the 100 pixels are visible.
    EXPECT_EQ(labelsOfFront().front(), "W 1");
}

// The front window's second label is "1st" when only 34 pixels show, or when the playing option is
// set.
TEST_F(CanvasSceneTest, FrontWindowIsFirstNotActiveWhenNarrowOrPlaying)
{
    front({330, 100, 430, 200}); // 34 pixels visible
    EXPECT_EQ(labelsOfFront().at(1), "1st");
    front({100, 100, 200, 200});
    EXPECT_EQ(labelsOfFront().at(1), "Active");
    EXPECT_EQ(labelsOfFront({.playing = true}).at(1), "1st");

    // While playing, the front window is drawn in the inactive colour, with no marker and no
    // sizing handles.
    const DrawnWindow playing = only({.playing = true});
    EXPECT_EQ(playing.frameColour, canvasColours::inactive);
    EXPECT_FALSE(playing.marker);
    EXPECT_TRUE(playing.handles.empty());
    // Without playing, the same window gets the active colour and eight handles.
    const DrawnWindow idle = only();
    EXPECT_EQ(idle.frameColour, canvasColours::active);
    EXPECT_EQ(idle.handles.size(), 8u);
}

// The frame 100..200 has an inner width of 92, as the painting test below shows, and 92 / 4 = 23
// characters.
TEST_F(CanvasSceneTest, DescriptionIsCutToAQuarterOfTheWidthInsideTheFrame)
{
    mirror.window(1).description = std::string(40, 'x');
    front({100, 100, 200, 200});
    EXPECT_EQ(labelsOfFront().back(), std::string(23, 'x'));
    // Cut by characters, never inside one.
    mirror.window(1).description = "\xc3\xa9" + std::string(40, 'x');
    // The two leading bytes count as one character, so 22 'x' follow them to make 23 characters.
    EXPECT_EQ(labelsOfFront().back(), "\xc3\xa9" + std::string(22, 'x'));
}

// A higher priority number is further back, so window 2 (priority 2) comes first in the list and
// window 1 last. Window 3 shares priority 2 and is dropped, and window 4 lies beyond the canvas.
TEST_F(CanvasSceneTest, WindowsArePaintedBackToFrontOncePerPlace)
{
    front({100, 100, 200, 200});
    mirror.window(2).priority = 2;
    mirror.window(2).viewRect = {50, 50, 150, 150};
    mirror.window(3).priority = 2; // a second window at one place is not drawn
    mirror.window(3).viewRect = {60, 60, 160, 160};
    mirror.window(4).priority = 3; // wholly off the canvas
    mirror.window(4).viewRect = {400, 300, 500, 400};
    const CanvasScene scene = buildCanvasScene(mirror, {});
    ASSERT_EQ(scene.windows.size(), 2u);
    EXPECT_EQ(scene.windows[0].number, 2);
    EXPECT_EQ(scene.windows[0].frameColour, canvasColours::inactive);
    EXPECT_EQ(scene.windows[1].number, 1);
    // The inner rectangle is inset by 4 pixels on the left, right and bottom, and by 11 at the
    // top.
    EXPECT_EQ(scene.windows[1].inner, (Rect{104, 111, 196, 196}));
}

TEST_F(CanvasSceneTest, MarkerBlinksRedOnTheTickPhase)
{
    WindowRecord& w = front({100, 100, 200, 200});
    // The marker sits at x 114..128 in the 11-pixel band at the top of the frame.
    EXPECT_EQ(only().marker, (Rect{114, 100, 128, 111}));
    EXPECT_EQ(only().markerColour, canvasColours::marker);
    w.blink = true;
    // Both the window's blink flag and the mirror's blinkEnabled are set for the phase checks.
    mirror.blinkEnabled = 1;
    // At 1299 ms the marker is hidden, and at 1500 ms it is drawn in the blink colour.
    EXPECT_FALSE(only({.nowMs = 1299}).marker);
    EXPECT_EQ(only({.nowMs = 1500}).markerColour, canvasColours::markerBlink);
    // While a swap is pending the handles are hidden.
    EXPECT_TRUE(only({.nowMs = 1500}).handles.empty());
    // A maximised front window has no marker, and none sticks out of the canvas.
    w.blink = false;
    mirror.blinkEnabled = 0;
    w.maximised = true;
    EXPECT_FALSE(only().marker);
    w.maximised = false;
    // The marker would span 369..383, past the canvas edge at 364, so none is drawn.
    w.viewRect = {355, 100, 455, 200};
    EXPECT_FALSE(only().marker);
}

// The focus frame is the view rectangle itself, so window 3 is outlined although it is off
// (priority 0). Its reversed rectangle comes back ordered, and window 5 does not exist among four
// windows.
TEST_F(CanvasSceneTest, FocusFrameOutlinesTheChosenWindowEvenWhenItIsOff)
{
    front({40, 50, 140, 150});
    mirror.window(3).viewRect = {200, 60, 100, 20};
    EXPECT_EQ(buildCanvasScene(mirror, {}).focusFrame, std::nullopt);
    EXPECT_EQ(buildCanvasScene(mirror, {.focusedWindow = 1}).focusFrame, (Rect{40, 50, 140, 150}));
    EXPECT_EQ(buildCanvasScene(mirror, {.focusedWindow = 3}).focusFrame, (Rect{100, 20, 200, 60}));
    EXPECT_EQ(buildCanvasScene(mirror, {.focusedWindow = 5}).focusFrame, std::nullopt);
}

TEST_F(CanvasSceneTest, SizingHandlesFollowTheCheckBox)
{
    front({100, 100, 200, 200});
    // With sizingMarkers off, the front window has no handles.
    EXPECT_TRUE(only({.sizingMarkers = false}).handles.empty());
}

// A source of 320 x 240 out of a 640 x 480 input is half of each side. Half of the 100 x 80 view
// is 50 x 40, taken from the view's top-left corner.
TEST_F(CanvasSceneTest, SourceFrameShowsThePartOfTheInputShown)
{
    WindowRecord& w = front({100, 100, 200, 180});
    w.sourceRect = {0, 0, 320, 240};
    EXPECT_EQ(only().sourceFrame, (Rect{100, 100, 150, 140}));
    // The frame follows the window's showSourceFrame flag.
    w.showSourceFrame = false;
    EXPECT_FALSE(only().sourceFrame);
    w.showSourceFrame = true;
    w.sourceRect = {0, 0, 640, 480};
    // A source that covers the whole 640 x 480 input draws no frame.
    EXPECT_FALSE(only().sourceFrame);
}

} // namespace
} // namespace kivo::test
