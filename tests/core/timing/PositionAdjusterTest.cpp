// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PanelFixture.h"
#include "tests/support/Timings.h"

#include "core/app/Strings.h"
#include "core/inputs/InputSettings.h"
#include "core/inputs/InputTimingTarget.h"
#include "core/output/OutputSettings.h"
#include "core/output/OutputTimingTarget.h"
#include "core/timing/PositionAdjuster.h"
#include "core/timing/TimingTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both targets start from this timing, and its first eight numbers are the line a cancel sends
// back.
TimingRecord vga() { return timingOf({16, 96, 48, 640, 10, 2, 33, 480, 31469, 4, 0, 0, 0}); }

// The output adjusted on firmware 3.1, and window 3's input.
class PositionAdjusterTest : public PanelFixture {
protected:
    // The revision picks the key mapping: on 2.021 up and down swap bytes compared with 3.1.
    PositionAdjuster output(double revision = 3.1)
    {
        return PositionAdjuster::forOutput({app, channel, prompter}, outputTarget, revision);
    }
    // The input dialog takes no revision and adjusts window 3 through inputTarget.
    PositionAdjuster input()
    {
        return PositionAdjuster::forInput({app, channel, prompter}, inputTarget);
    }

    TimingRecord outputTiming = vga();
    bool freeRun = false;
    // status counts the output queries, and windows records the window numbers that are read back.
    CountingStatus status;
    OutputTimingTarget outputTarget{outputTiming, freeRun, status};
    TimingRecord windowTiming = vga();
    CountingWindows windows;
    InputTimingTarget inputTarget{3, windowTiming, windows};
};

// Each dialog sends each key as one bare byte, or sends nothing when it has no such key. A
// revision of 0 marks an input case.
TEST_F(PositionAdjusterTest, EveryKeyGoesOutAsItsBareByte)
{
    struct KeyCase {
        const char* dialog;
        double revision; // 0: the input dialog
        AdjustKey key;
        std::string sent; // empty: the dialog has no such key
    };
    const std::vector<KeyCase> cases{
        {"output", 3.1, AdjustKey::left, "h"},
        {"output", 3.1, AdjustKey::right, "l"},
        {"output", 3.1, AdjustKey::up, "k"},
        {"output", 3.1, AdjustKey::down, "j"},
        {"output", 3.1, AdjustKey::switchImages, " "},
        {"output", 3.1, AdjustKey::increaseWidth, ""},
        {"old output", 2.021, AdjustKey::up, "j"},
        {"old output", 2.021, AdjustKey::down, "k"},
        {"old output", 2.021, AdjustKey::left, "h"},
        {"input", 0, AdjustKey::left, "h"},
        {"input", 0, AdjustKey::right, "l"},
        {"input", 0, AdjustKey::up, "k"},
        {"input", 0, AdjustKey::down, "j"},
        {"input", 0, AdjustKey::increaseWidth, "L"},
        {"input", 0, AdjustKey::decreaseWidth, "H"},
        {"input", 0, AdjustKey::increaseHeight, "K"},
        {"input", 0, AdjustKey::decreaseHeight, "J"},
        {"input", 0, AdjustKey::switchImages, ""},
    };
    for (const KeyCase& c : cases) {
        // A revision above zero builds an output adjuster with that revision; 0 builds the input
        // one.
        PositionAdjuster adjuster = c.revision > 0 ? output(c.revision) : input();
        if (c.revision == 0) {
            // The input dialog's start waits for the device to confirm that window 3 is being
            // adjusted, so that reply is queued before start.
            link->queueReply("Adjusting window 3\r\n");
        }
        ASSERT_TRUE(adjuster.start()) << c.dialog;
        // Clearing the writes drops the start command, so only the key press is checked.
        link->writes.clear();
        adjuster.press(c.key);
        if (c.sent.empty()) {
            EXPECT_THAT(wire(), IsEmpty()) << c.dialog;
        } else {
            EXPECT_THAT(wire(), ElementsAre(c.sent)) << c.dialog << " " << c.sent;
        }
        // Each dialog is closed before the next case builds a new adjuster on the same link.
        adjuster.finish(true);
    }
}

// start sends "hi\n" and turns on interactive mode, and each press sends its byte. finish(true)
// sends only "q", leaves interactive mode and queries the output status once.
TEST_F(PositionAdjusterTest, TheOutputStartsWithHiAndOKEndsWithQAlone)
{
    PositionAdjuster adjuster = output();
    ASSERT_TRUE(adjuster.start());
    EXPECT_TRUE(app.interactiveMode);
    for (int press = 0; press < 3; ++press)
        adjuster.press(AdjustKey::right);
    adjuster.press(AdjustKey::switchImages);
    adjuster.finish(true);
    EXPECT_THAT(wire(), ElementsAre("hi\n", "l", "l", "l", " ", "q"));
    EXPECT_FALSE(app.interactiveMode);
    EXPECT_EQ(status.queries, 1);
}

// finish(false) sends "q" and then the stored timing's eight geometry values again: as ht for the
// output, and as rgbt with the window number for the input.
TEST_F(PositionAdjusterTest, CancelSendsTheStoredTimingAgain)
{
    struct CancelCase {
        bool input;
        std::string stored;
    };
    const std::vector<CancelCase> cases{
        {false, "ht 16 96 48 640 10 2 33 480\n"},
        {true, "rgbt 3 16 96 48 640 10 2 33 480\n"},
    };
    for (const CancelCase& c : cases) {
        link->writes.clear();
        PositionAdjuster adjuster = c.input ? input() : output();
        if (c.input) {
            link->queueReply("Adjusting window 3\r\n");
        }
        ASSERT_TRUE(adjuster.start());
        adjuster.press(AdjustKey::left);
        adjuster.finish(false);
        ASSERT_GE(wire().size(), 3u);
        // The last three writes are the left key, the quit and the restore line.
        EXPECT_THAT(std::vector(wire().end() - 3, wire().end()), ElementsAre("h", "q", c.stored));
        EXPECT_FALSE(app.interactiveMode);
    }
    // Read before the input's adjustment starts, and again after each.
    EXPECT_THAT(windows.queried, ElementsAre(3, 3));
    // Only the output case reads the output status, once.
    EXPECT_EQ(status.queries, 1);
}

// Once finish(true) has run, a later press and a later finish(false) write nothing, not even the
// restore line.
TEST_F(PositionAdjusterTest, NothingIsSentOnceTheDialogHasClosed)
{
    PositionAdjuster adjuster = input();
    link->queueReply("Adjusting window 3\r\n");
    ASSERT_TRUE(adjuster.start());
    EXPECT_EQ(wire().front(), "rgbi 3\n");
    adjuster.finish(true);
    link->writes.clear();
    adjuster.press(AdjustKey::up);
    adjuster.finish(false);
    EXPECT_THAT(wire(), IsEmpty());
}

// An error reply to rgbi makes start return false and is shown through the prompter. Interactive
// mode stays off, and the later press and finish add nothing after the rgbi request.
TEST_F(PositionAdjusterTest, AnInputTheDeviceWillNotAdjustOpensNoDialog)
{
    PositionAdjuster adjuster = input();
    link->queueReply("Error: window 3 is not an RGB window\r\n> ");
    EXPECT_FALSE(adjuster.start());
    EXPECT_THAT(prompter.texts.back(), ::testing::HasSubstr("Error: window 3 is not"));
    EXPECT_FALSE(app.interactiveMode);
    adjuster.press(AdjustKey::left);
    adjuster.finish(false);
    EXPECT_THAT(wire(), ElementsAre("rgbi 3\n"));
}

} // namespace
} // namespace kivo::test
