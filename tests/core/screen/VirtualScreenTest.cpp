// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenFixture.h"

#include "core/app/Strings.h"
#include "core/screen/CanvasScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kivo::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests read sent() as the lines sent since the previous call.
class VirtualScreenTest : public ScreenFixture {};

TEST_F(VirtualScreenTest, PlacementSendsThePlaceThenTheOutputRectangle)
{
    // (188 − 11) · 640/354 = 320 and (144 − 19) · 480/251 = 239.04, so the output width is 320 and
    // the height 239.
    window(1).viewRect = {11, 19, 188, 144};
    window(1).frozen = true;
    screen.sendWindowPlacement(1);
    EXPECT_THAT(sent(), ElementsAre("priority 1 1", "wdr 1 0 0 320 239"));
    // Sending the placement clears the frozen flag.
    EXPECT_FALSE(window(1).frozen);

    // A maximised window is sent as the whole 640 x 480 output, whatever its view rectangle.
    window(2).maximised = true;
    screen.sendWindowPlacement(2);
    EXPECT_THAT(sent(), ElementsAre("priority 2 2", "wdr 2 0 0 640 480"));
}

TEST_F(VirtualScreenTest, AWindowAlmostOffTheCanvasIsPulledBackBeforeItIsSent)
{
    window(1).viewRect = {400, 300, 500, 400};
    screen.sendWindowPlacement(1);
    EXPECT_EQ(window(1).viewRect, (Rect{320, 237, 420, 337}));
    // The view is first pulled back to (320, 237, 420, 337). Then (320 − 11) · 640/354 = 558.6
    // gives 558, and the right edge gives 739, so the width is 181.
    EXPECT_THAT(sent(), ElementsAre("priority 1 1", "wdr 1 558 416 181 192"));
}

// In this mode, local state still changes (window 4 drops to priority 0), but no line goes out and
// frozen stays set.
TEST_F(VirtualScreenTest, OnApplyOnlySendsNothingUntilApplySendsTheWhole)
{
    screen.setOnApplyOnly(true);
    window(1).viewRect = {11, 19, 188, 144};
    window(4).viewRect = {11, 19, 188, 144};
    window(1).frozen = true;
    screen.sendWindowPlacement(1);
    screen.switchWindow(4, false);
    screen.arrange(2);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_TRUE(window(1).frozen);
    EXPECT_EQ(window(4).priority, 0);

    // Apply switches all off, sends a priority and a placement for every window, and then switches
    // back on the windows whose priority is not 0.
    screen.apply();
    // The arranged windows keep the rectangles the grid gave them; the one placed on the canvas
    // alone is mapped from canvas pixels.
    EXPECT_THAT(sent(), ElementsAre("win all off off off off", "priority 1 1", "wdr 1 0 0 320 240",
                                    "priority 2 2", "wdr 2 320 0 320 240", "priority 3 3",
                                    "wdr 3 0 240 320 240", "priority 4 0", "wdr 4 0 0 320 239",
                                    "win all on on on off"));
    // Apply leaves the on-apply-only mode set.
    EXPECT_TRUE(screen.onApplyOnly());
}

TEST_F(VirtualScreenTest, CheckBoxesSwitchAndRestack)
{
    // Switching window 2 off moves each window behind it one step forward and lowers the count of
    // windows on.
    screen.switchWindow(2, false);
    EXPECT_THAT(sent(), ElementsAre("win 2 off"));
    EXPECT_EQ(window(1).priority, 1);
    EXPECT_EQ(window(2).priority, 0);
    EXPECT_EQ(window(3).priority, 2);
    EXPECT_EQ(window(4).priority, 3);
    EXPECT_EQ(mirror().windowsOn, 3u);

    // Switching a window on puts it in front and pushes the others back by one.
    screen.switchWindow(2, true);
    EXPECT_THAT(sent(), ElementsAre("win 2 on", "priority 2 1"));
    EXPECT_EQ(window(2).priority, 1);
    EXPECT_EQ(window(1).priority, 2);
    EXPECT_EQ(app.topWindow, 2);
    EXPECT_EQ(mirror().windowsOn, 4u);

    // Already on: nothing changes, nothing is counted twice.
    screen.switchWindow(2, true);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(mirror().windowsOn, 4u);

    mirror().firmwareRevision = 2.9;
    screen.switchWindow(3, false);
    EXPECT_THAT(sent(), ElementsAre("channel 3 off"));
}

// Window 2 is not in the stack, so the arrangement places 3, 1 and 4 in that order and leaves 2
// off.
TEST_F(VirtualScreenTest, PresetSwitchesAllOffPlacesInStackingOrderAndSwitchesBackOn)
{
    stack({3, 1, 4});
    window(3).maximised = true;
    window(3).frozen = true;
    EXPECT_TRUE(screen.arrange(2));
    EXPECT_THAT(sent(),
                ElementsAre("win all off off off off", "wdr 3 0 0 320 240", "wdr 1 320 0 320 240",
                            "wdr 4 0 240 320 240", "win all on off on on"));
    // The output rectangle is kept as given, and the view is mapped back: 320 · 354/640 = 177 and
    // 11 + 177 = 188; 240 · 251/480 = 125.5, so 19 + 125 = 144.
    EXPECT_EQ(window(3).destRect, (Rect{0, 0, 320, 240}));
    EXPECT_EQ(window(3).viewRect, (Rect{11, 19, 188, 144}));
    EXPECT_FALSE(window(3).maximised);
    EXPECT_FALSE(window(3).frozen);
}

// At revision 2.9 the all-off and all-on lines around the placements are left out.
TEST_F(VirtualScreenTest, PresetBelowFirmwareThreeSendsOnlyThePlacements)
{
    mirror().firmwareRevision = 2.9;
    stack({2, 1});
    screen.arrange(2);
    EXPECT_THAT(sent(), ElementsAre("wdr 2 0 0 320 240", "wdr 1 320 0 320 240"));
}

// One window on is too few, and mode 9 is reported through the prompter; in neither case is
// anything sent.
TEST_F(VirtualScreenTest, PresetNeedsTwoWindowsAndAKnownMode)
{
    stack({2});
    EXPECT_FALSE(screen.arrange(2));
    EXPECT_THAT(sent(), IsEmpty());
    stack({1, 2});
    EXPECT_FALSE(screen.arrange(9));
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(prompter.texts, ElementsAre("Unknown image arrangement mode: 9."));
}

TEST_F(VirtualScreenTest, PlaceSendsTheOutputRectangleExactly)
{
    // The argument is left, top, right and bottom, so 1..101 by 2..202 is sent as width 100 and
    // height 200.
    screen.place(2, {1, 2, 101, 202});
    EXPECT_THAT(sent(), ElementsAre("wdr 2 1 2 100 200"));
    EXPECT_EQ(window(2).destRect, (Rect{1, 2, 101, 202}));
    // The view is mapped back with each edge cut down: 101 · 354/640 = 55.9 gives 55, so the right
    // is 11 + 55 = 66.
    EXPECT_EQ(window(2).viewRect, (Rect{11, 20, 66, 124}));
}

// The placements among the lines sent, sorted: two sends compare whatever their order.
std::vector<std::string> placementsSorted(const std::vector<std::string>& lines)
{
    // Keeps only the placement lines, sorted, so that two sends compare whatever their order.
    std::vector<std::string> placements;
    for (const std::string& line : lines)
        if (line.starts_with("wdr "))
            placements.push_back(line);
    std::ranges::sort(placements);
    return placements;
}

// The coordinates the labels show, written as the placement of their window.
std::vector<std::string> coordinateLabels(const DeviceMirror& mirror)
{
    // Coordinate labels are the ones beginning with a space. Prefixing "wdr" and the window number
    // turns each into the form of a sent placement line.
    std::vector<std::string> labels;
    for (const DrawnWindow& drawn : buildCanvasScene(mirror, {}).windows)
        for (const CanvasLabel& label : drawn.labels)
            if (label.text.starts_with(' '))
                labels.push_back("wdr " + std::to_string(drawn.number) + label.text);
    return labels;
}

struct PresetCase {
    const char* name;
    int mode;
    const char* front; // what window 5, in front, is sent
};

// Lets gtest print a case by its name alone.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

// Ten windows on a 1024 x 768 output, window 5 in front.
class PresetBytes : public ScreenFixture, public ::testing::WithParamInterface<PresetCase> {
protected:
    // Both the timing and the output size are set to 1024 x 768 for every test of this suite.
    PresetBytes()
    {
        mirror().outputTiming.HACT = mirror().outputWidth = 1024;
        mirror().outputTiming.VACT = mirror().outputHeight = 768;
        setWindowCount(10);
        stack({5, 1, 2, 3, 4, 6, 7, 8, 9, 10});
    }
};

// A window keeps the output rectangle it was given: Apply sends the bytes Immediately sent, and
// the labels show them, however coarse the canvas pixels are.
TEST_P(PresetBytes, AreTheSameImmediatelyAndOnApplyAndInTheLabels)
{
    // The front window's line, the labels and the lines sent must all agree.
    ASSERT_TRUE(screen.arrange(GetParam().mode));
    const std::vector<std::string> immediately = placementsSorted(sent());
    EXPECT_THAT(immediately, Contains(GetParam().front));
    const std::vector<std::string> labels = coordinateLabels(mirror());
    EXPECT_THAT(labels, Contains(GetParam().front));
    for (const std::string& label : labels)
        EXPECT_THAT(immediately, Contains(label));

    screen.setOnApplyOnly(true);
    ASSERT_TRUE(screen.arrange(GetParam().mode));
    EXPECT_THAT(sent(), IsEmpty());
    screen.apply();
    // The placements sent on Apply equal the ones sent immediately.
    EXPECT_EQ(placementsSorted(sent()), immediately);
}

// A grid of ten gives 1024/4 by 768/4. The corner window is four fifths of each side, 819.2 and
// 614.4 cut down. The offsets 204 and 153 are one fifth of each side, cut down.
INSTANTIATE_TEST_SUITE_P(Cases, PresetBytes,
                         ::testing::Values(PresetCase{"grid", 2, "wdr 5 0 0 256 192"},
                                           PresetCase{"centre", 3, "wdr 5 256 192 512 384"},
                                           PresetCase{"topLeft", 4, "wdr 5 0 0 819 614"},
                                           PresetCase{"topRight", 5, "wdr 5 204 0 819 614"},
                                           PresetCase{"bottomRight", 6, "wdr 5 204 153 819 614"},
                                           PresetCase{"bottomLeft", 7, "wdr 5 0 153 819 614"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    // The four fields are used as deltas on the frame's edges, not as a rectangle.
    Rect frameChange; // added to the frame's left, top, right and bottom
    const char* sent;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class FrameChange : public ScreenFixture, public ::testing::WithParamInterface<FrameCase> {};

// Of a window placed at 0 0 819 614 on a 1024 x 768 output, only what the frame changed is
// mapped from canvas pixels: a move keeps the size exactly, an edge that stayed keeps its place.
TEST_P(FrameChange, KeepsWhatTheFrameDidNotChange)
{
    mirror().outputTiming.HACT = mirror().outputWidth = 1024;
    mirror().outputTiming.VACT = mirror().outputHeight = 768;
    screen.place(1, {0, 0, 819, 614});
    // Discards the line that place sent, so the check sees only the new placement.
    sent();
    const Rect& d = GetParam().frameChange;
    Rect& v = window(1).viewRect;
    v = {v.left + d.left, v.top + d.top, v.right + d.right, v.bottom + d.bottom};
    screen.sendWindowPlacement(1);
    EXPECT_THAT(sent(), ElementsAre("priority 1 1", GetParam().sent));
}

// A 30-pixel move gives 30 · 1024/354 = 86.8, so 86, and 20 down gives 61. A right edge dragged by
// 10 adds 28 to the width: 819 + 28 = 847. A corner dragged by 10 and 10 moves to 28, 30 and
// shrinks to 819 − 28 = 791 by 614 − 30 = 584.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChange,
    ::testing::Values(FrameCase{"unchanged", {0, 0, 0, 0}, "wdr 1 0 0 819 614"},
                      FrameCase{"moved", {30, 20, 30, 20}, "wdr 1 86 61 819 614"},
                      FrameCase{"movedDown", {0, 20, 0, 20}, "wdr 1 0 61 819 614"},
                      FrameCase{"rightEdgeDragged", {0, 0, 10, 0}, "wdr 1 0 0 847 614"},
                      FrameCase{"cornerDragged", {10, 10, 0, 0}, "wdr 1 28 30 791 584"}),
    [](const auto& info) { return std::string(info.param.name); });

// Window 1 is on, so it keeps its top-left corner and takes its stored 100 x 80 size. Window 3 is
// off and keeps its rectangle. Four lines fit a priority and a placement for each of the two
// windows on.
TEST_F(VirtualScreenTest, RestoreInitialSizesKeepsTheCornerOfEveryWindowOn)
{
    stack({1, 2});
    window(1).viewRect = {20, 30, 40, 40};
    window(1).canvasWidth = 100;
    window(1).canvasHeight = 80;
    window(3).viewRect = {20, 30, 40, 40};
    screen.restoreInitialSizes();
    EXPECT_EQ(window(1).viewRect, (Rect{20, 30, 120, 110}));
    EXPECT_EQ(window(3).viewRect, (Rect{20, 30, 40, 40}));
    EXPECT_EQ(sent().size(), 4u);
}

class UserArrangementTest : public ScreenFixture {
protected:
    // Reads from the CUSTOM2 section, where arrangement 2 is stored.
    std::string ini(const std::string& key) { return profile.readString("CUSTOM2", key); }
};

TEST_F(UserArrangementTest, AnArrangementNotSetIsStoredAfterAskingThenRecalledWithoutAsking)
{
    window(1).viewRect = {11, 19, 188, 144};
    window(2).viewRect = {200, 150, 100, 100}; // stored normalised
    stack({2, 1});
    // An arrangement not yet set is stored after a question. It is stored in canvas pixels, with
    // left and top first, and nothing is sent.
    EXPECT_EQ(screen.userArrangement(2), VirtualScreen::UserOutcome::stored);
    EXPECT_THAT(prompter.texts, ElementsAre(formatString(StringId::unsetArrangementQuestion, 2)));
    EXPECT_EQ(ini("Set"), "1");
    EXPECT_EQ(ini("r1"), "11 19 188 144");
    EXPECT_EQ(ini("r2"), "100 100 200 150");
    EXPECT_EQ(ini("p1"), "2");
    // A window off is stored with priority 0.
    EXPECT_EQ(ini("p3"), "0");
    EXPECT_THAT(sent(), IsEmpty());

    stack({3, 4});
    // Once set, the arrangement is applied without asking and replaces the current stack. Window 2
    // maps to 160, 154, width 181, height 96: (100 − 19) · 480/251 = 154.9.
    EXPECT_EQ(screen.userArrangement(2), VirtualScreen::UserOutcome::applied);
    EXPECT_EQ(prompter.texts.size(), 1u);
    EXPECT_THAT(sent(),
                ElementsAre("win all off off off off", "wdr 1 0 0 320 239", "wdr 2 160 154 181 96",
                            "priority all 2 1 3 4", "win all on on off off"));
    EXPECT_EQ(window(2).priority, 1);
    EXPECT_EQ(window(3).priority, 0);
    EXPECT_EQ(mirror().windowsOn, 2u);
}

TEST_F(UserArrangementTest, ShiftAsksBeforeOverwritingAndCancelKeepsTheOld)
{
    // Index 1 holds arrangement 2.
    state.arrangements[1].set = true;
    keys.shift = true;
    prompter.answers = {Prompter::Answer::cancel};
    // With shift held and the arrangement set, the user is asked before overwriting; cancel writes
    // nothing.
    EXPECT_EQ(screen.userArrangement(2), VirtualScreen::UserOutcome::declined);
    EXPECT_THAT(prompter.texts,
                ElementsAre(formatString(StringId::overwriteArrangementQuestion, 2)));
    EXPECT_EQ(ini("Set"), "");

    state.arrangements[1].set = false;
    // With shift held and nothing set, it is stored after the set question instead of the unset
    // one.
    EXPECT_EQ(screen.userArrangement(2), VirtualScreen::UserOutcome::stored);
    EXPECT_EQ(prompter.texts.back(), formatString(StringId::setArrangementQuestion, 2));
}

TEST_F(UserArrangementTest, EmptyOrOffWindowsAreSwitchedOffAndAFullWindowIsMaximised)
{
    UserArrangement& stored = state.arrangements[1];
    stored.set = true;
    // The first rectangle covers the whole canvas and the second has zero width.
    stored.rects = {Rect{11, 19, 364, 270}, Rect{50, 50, 50, 90}, Rect{20, 20, 80, 80},
                    Rect{20, 20, 80, 80}};
    stored.priorities = {1, 2, 0, 2};
    // Window 1 fills the canvas, so it is maximised and sent as 640 x 480. Window 2 is switched
    // off despite its priority of 2. Window 4 maps to 16, 1, 108, 115: (20 − 11) · 640/354 = 16.3
    // and (20 − 19) · 480/251 = 1.9.
    screen.userArrangement(2);
    EXPECT_EQ(window(1).priority, 1);
    EXPECT_TRUE(window(1).maximised);
    EXPECT_TRUE(app.maximisedFlag);
    EXPECT_EQ(window(2).priority, 0);
    EXPECT_EQ(window(3).priority, 0);
    EXPECT_EQ(window(4).priority, 2);
    EXPECT_THAT(sent(),
                ElementsAre("win all off off off off", "wdr 1 0 0 640 480", "wdr 4 16 1 108 115",
                            "priority all 1 4 2 3", "win all on off off on"));
}

TEST_F(UserArrangementTest, NamesAndDescriptionsAreWrittenThroughWithoutControlCharacters)
{
    // The tab is dropped before the name is written.
    screen.setArrangementName(2, "Studio\tA");
    EXPECT_EQ(ini("desc"), "StudioA");
    // Control characters are dropped, and the description is cut to 22 characters, both in memory
    // and in the profile.
    screen.setDescription(3, "Camera\nthree and a very long tail");
    EXPECT_EQ(window(3).description, "Camerathree and a very");
    EXPECT_EQ(profile.readString("DESCRIPTIONS", "desc3"), "Camerathree and a very");

    prompter.answers = {Prompter::Answer::cancel};
    // Cancelling the question leaves the descriptions as they were.
    EXPECT_FALSE(screen.clearDescriptions());
    EXPECT_EQ(window(3).description, "Camerathree and a very");
    EXPECT_TRUE(screen.clearDescriptions());
    EXPECT_EQ(window(3).description, "");
    // The fallback "kept" does not come back, so the entry is present and empty.
    EXPECT_EQ(profile.readString("DESCRIPTIONS", "desc3", "kept"), "");
    EXPECT_EQ(prompter.texts.back(), std::string(loadString(StringId::clearDescriptionsQuestion)));
}

TEST_F(UserArrangementTest, AFailedWriteIsReported)
{
    screen.setDescription(1, "one");
    // Making the profile read-only makes the next write fail. The failure is reported through the
    // prompter.
    std::filesystem::permissions(profile.path(), std::filesystem::perms::owner_read);
    screen.setDescription(1, "two");
    ASSERT_FALSE(prompter.texts.empty());
    EXPECT_THAT(prompter.texts.back(), ::testing::HasSubstr("read-only"));
}

} // namespace
} // namespace kivo::test
