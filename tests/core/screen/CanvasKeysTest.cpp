// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenFixture.h"

#include "core/screen/CanvasKeys.h"
#include "core/screen/CanvasMouse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Direction = CanvasKeys::Direction;

// Four windows stacked 1 (front), 2, 3, 4; window 3 lies clear of the others, near the
// canvas's top-left corner.
class CanvasKeysTest : public ScreenFixture {
protected:
    // Rects are left, top, right, bottom on the canvas, so window 3 is 100 by 100.
    CanvasKeysTest()
    {
        window(1).viewRect = {100, 100, 200, 180};
        window(2).viewRect = {150, 120, 300, 220};
        window(3).viewRect = {20, 30, 120, 130};
        window(4).viewRect = {250, 40, 350, 140};
    }

    // What the device heard and where the windows ended after `action`; the panel is then put
    // back as it was, so another action can start from the same place.
    struct Outcome {
        // These are the lines the device was sent during the action, drained from the fixture.
        std::vector<std::string> sent;
        // The views and priorities of every window, in the mirror's window order.
        std::vector<Rect> views;
        std::vector<int> priorities;
        // Only window 3 is checked, since every key case acts on window 3.
        bool maximised;
        bool operator==(const Outcome&) const = default;
    };
    // The mirror and topWindow are saved before the action, and sent() is called first to discard
    // lines already queued, so the outcome holds only the action's own lines.
    Outcome outcomeOf(const std::function<void()>& action)
    {
        const DeviceMirror before = mirror();
        const int top = app.topWindow;
        sent();
        action();
        Outcome outcome{sent(), {}, {}, window(3).maximised};
        for (const WindowRecord& w : mirror().windows) {
            outcome.views.push_back(w.viewRect);
            outcome.priorities.push_back(w.priority);
        }
        // Putting the mirror, topWindow and maximisedFlag back lets the mouse run start exactly
        // where the key run did.
        mirror() = before;
        app.topWindow = top;
        app.maximisedFlag = false;
        return outcome;
    }

    CanvasMouse mouse{state.mirror, app, screen};
    // `keys` holds `mouse` and is declared after it, so the mouse is built first; swapping these
    // declarations would give `keys` an unbuilt mouse.
    CanvasKeys keys{state.mirror, mouse};
};

struct KeyCase {
    const char* name;
    std::function<void(CanvasKeys&)> key;
    // The mouse doing the same to window 3 (20, 30, 120, 130).
    std::function<void(CanvasMouse&)> mouse;
};

// This makes gtest print a failing case by its name instead of the bytes of its std::function
// members.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// The offset is applied the same way to the move and the release, so the drag commits at the point
// it last moved to. `from` and `offset` are captured by value, so the lambda outlives this call.
std::function<void(CanvasMouse&)> dragFrom(Point from, Point offset)
{
    return [=](CanvasMouse& mouse) {
        mouse.press(from);
        mouse.move({from.x + offset.x, from.y + offset.y});
        mouse.release({from.x + offset.x, from.y + offset.y});
    };
}

// These are window 3's centre, a point 3 px inside its right edge (120) and a point 3 px inside
// its bottom edge (130).
constexpr Point middle{70, 80};
constexpr Point rightSide{117, 80};
constexpr Point bottomSide{70, 127};

class KeyLikeMouse : public CanvasKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyLikeMouse, SendsWhatTheMouseSendsAndLeavesTheSamePicture)
{
    // The selection is made before both runs, and outcomeOf restores the mirror as it was after
    // this call, so window 3 stays chosen for the mouse run.
    keys.chooseDigit(3);
    const Outcome byKey = outcomeOf([&] { GetParam().key(keys); });
    const Outcome byMouse = outcomeOf([&] { GetParam().mouse(mouse); });
    // Without this check, two runs that both send nothing would compare equal and pass.
    EXPECT_FALSE(byKey.sent.empty());
    EXPECT_EQ(byKey.sent, byMouse.sent);
    EXPECT_EQ(byKey.views, byMouse.views);
    EXPECT_EQ(byKey.priorities, byMouse.priorities);
    EXPECT_EQ(byKey.maximised, byMouse.maximised);
}

// The pairings show that a plain arrow moves or sizes by 1 px and a coarse one by 10 px, each
// matched to the mouse drag of the same distance.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLikeMouse,
    ::testing::Values(
        KeyCase{"right", [](CanvasKeys& k) { k.move(Direction::right, false); },
                dragFrom(middle, {1, 0})},
        KeyCase{"downCoarse", [](CanvasKeys& k) { k.move(Direction::down, true); },
                dragFrom(middle, {0, 10})},
        // Ten to the left ends within reach of the canvas edge, and snaps to it.
        KeyCase{"leftCoarseSnaps", [](CanvasKeys& k) { k.move(Direction::left, true); },
                dragFrom(middle, {-10, 0})},
        KeyCase{"up", [](CanvasKeys& k) { k.move(Direction::up, false); },
                dragFrom(middle, {0, -1})},
        KeyCase{"wider", [](CanvasKeys& k) { k.resize(Direction::right, false); },
                dragFrom(rightSide, {1, 0})},
        KeyCase{"narrowerCoarse", [](CanvasKeys& k) { k.resize(Direction::left, true); },
                dragFrom(rightSide, {-10, 0})},
        KeyCase{"tallerCoarse", [](CanvasKeys& k) { k.resize(Direction::down, true); },
                dragFrom(bottomSide, {0, 10})},
        KeyCase{"lower", [](CanvasKeys& k) { k.resize(Direction::up, false); },
                dragFrom(bottomSide, {0, -1})},
        KeyCase{"maximise", [](CanvasKeys& k) { k.toggleMaximize(); },
                [](CanvasMouse& m) { m.doubleClick(middle); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten coarse steps would take 100 px off a 100 px width, but the right edge stops at 64, leaving a
// width of 44.
TEST_F(CanvasKeysTest, SizingStopsAtTheSmallestWindow)
{
    keys.chooseDigit(3);
    for (int i = 0; i < 10; ++i)
        keys.resize(Direction::left, true);
    EXPECT_EQ(window(3).viewRect, (Rect{20, 30, 64, 130}));
}

// While the window is maximised, arrows send nothing and leave it alone; the second toggle brings
// back the rect it had before.
TEST_F(CanvasKeysTest, EnterRestoresTheMaximisedWindowAndArrowsLeaveItAlone)
{
    keys.chooseDigit(3);
    keys.toggleMaximize();
    ASSERT_TRUE(window(3).maximised);
    sent();
    keys.move(Direction::right, true);
    keys.resize(Direction::down, true);
    EXPECT_THAT(sent(), IsEmpty());
    keys.toggleMaximize();
    EXPECT_FALSE(window(3).maximised);
    EXPECT_EQ(window(3).viewRect, (Rect{20, 30, 120, 130}));
}

TEST_F(CanvasKeysTest, AWindowThatIsOffNeitherMovesNorMaximises)
{
    // Turning window 2 off sends lines of its own, so sent() drains them before the keys act.
    screen.switchWindow(2, false);
    sent();
    keys.chooseDigit(2);
    keys.move(Direction::left, false);
    keys.resize(Direction::right, true);
    keys.toggleMaximize();
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(window(2).viewRect, (Rect{150, 120, 300, 220}));
    EXPECT_FALSE(window(2).maximised);
}

TEST_F(CanvasKeysTest, TabGoesThroughTheDevicesWindowsAndThenLeaves)
{
    // enter(true) picks the first window and step(true) walks forward, returning false after the
    // last; enter(false) does the same from the last window backward.
    keys.enter(true);
    std::vector<int> chosen{keys.selected()};
    while (keys.step(true))
        chosen.push_back(keys.selected());
    EXPECT_THAT(chosen, ElementsAre(1, 2, 3, 4));

    keys.enter(false);
    chosen = {keys.selected()};
    while (keys.step(false))
        chosen.push_back(keys.selected());
    EXPECT_THAT(chosen, ElementsAre(4, 3, 2, 1));

    // Window 9 was chosen on a device that had ten windows.
    mirror().selectedWindow = 8;
    // A selection beyond the device's four windows reads as 0. Stepping backward from there
    // returns true and lands on window 4.
    EXPECT_EQ(keys.selected(), 0);
    EXPECT_TRUE(keys.step(false));
    EXPECT_EQ(keys.selected(), 4);
}

TEST_F(CanvasKeysTest, DigitsChooseTheDevicesWindowsAndZeroIsWindowTen)
{
    // With four windows, digit 7 and digit 0 (window ten) are ignored, and window 2 stays chosen.
    keys.chooseDigit(2);
    keys.chooseDigit(7);
    EXPECT_EQ(keys.selected(), 2);
    keys.chooseDigit(0);
    EXPECT_EQ(keys.selected(), 2);

    // Once there are ten windows, 0 chooses window 10.
    setWindowCount(10);
    keys.chooseDigit(0);
    EXPECT_EQ(keys.selected(), 10);
    keys.chooseDigit(7);
    EXPECT_EQ(keys.selected(), 7);
}

} // namespace
} // namespace kivo::test
