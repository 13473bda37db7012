// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ScreenAction.h"
#include "cli/CliArguments.h"
#include "cli/CliSession.h"

#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace kivo::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Result of one action: its exit status and everything it wrote to each of the two streams, kept
// apart so that a test can check the report and the error text on their own.
struct ActionRun {
    int status;
    std::string out;
    std::string err;
};

// kivo-cli's screen actions on one brought-up panel over the simulated Quadrix in this
// process, which keeps its state from one action to the next.
class ScreenAction : public ::testing::Test {
protected:
    // Parses the words as a full command line would, expects the parse to pass, then runs the
    // action on the shared session with string streams standing in for standard output and
    // standard error.
    ActionRun run(const std::vector<std::string>& words)
    {
        const ParsedArguments parsed = parseArguments(words);
        EXPECT_EQ(parsed.error, "");
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            runScreenAction(session(), parsed.arguments.action, parsed.arguments.screen,
                            parsed.arguments.json, out, err);
        return {status, out.str(), err.str()};
    }

    // Started at the first action, so that a test can write the ini file first.
    CliSession& session()
    {
        // The session is made on the first call only, so every later action in the same test
        // reaches the same device state, such as windows that an earlier action switched off.
        if (!session_) {
            CliArguments arguments;
            // The "sim" port reaches the simulated Quadrix in this process, and the ini path
            // points into this test's temporary directory, which the user-arrangement tests write
            // and read.
            arguments.options.port = "sim";
            arguments.options.ini = dir.file("Kivo.ini").string();
            session_ = std::make_unique<CliSession>(arguments);
            // Opening and bringing up go in this order; a failure is only recorded, so the test
            // goes on and its own checks show what went wrong.
            EXPECT_TRUE(session_->open());
            EXPECT_EQ(session_->bringUp(), exitDone);
        }
        return *session_;
    }

    // Temporary directory that holds the session's Kivo.ini for the length of one test.
    test::TempDir dir;

private:
    std::unique_ptr<CliSession> session_;
};

// One named preset and the line that must report window 1, the front window, once that preset is
// applied.
struct PresetCase {
    const char* name;
    std::string frontWindow; // window 1's line
};

// Makes a failing case show its preset name instead of a byte dump.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

class ArrangeByName : public ScreenAction, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(ArrangeByName, LaysOutEveryWindowWithTheFrontOneWhereThePresetPutsIt)
{
    // The session is fresh here, so all ten windows are on when the preset is applied.
    const ActionRun arranged = run({"arrange", GetParam().name});
    EXPECT_EQ(arranged.status, exitDone) << arranged.err;
    EXPECT_THAT(arranged.out, HasSubstr(GetParam().frontWindow + "\n"));
    // Ten line feeds mean one report line for each of the ten windows.
    EXPECT_EQ(std::count(arranged.out.begin(), arranged.out.end(), '\n'), 10) << arranged.out;
    EXPECT_EQ(arranged.err, "");
}

// With ten windows a corner preset gives the front one four fifths of each side.
INSTANTIATE_TEST_SUITE_P(Cases, ArrangeByName,
                         ::testing::Values(PresetCase{"grid", "window 1: 0 0 256 192"},
                                           PresetCase{"centre", "window 1: 256 192 512 384"},
                                           PresetCase{"top-left", "window 1: 0 0 819 614"},
                                           PresetCase{"top-right", "window 1: 204 0 819 614"},
                                           PresetCase{"bottom-right", "window 1: 204 153 819 614"},
                                           PresetCase{"bottom-left", "window 1: 0 153 819 614"}),
                         [](const auto& info) {
                             // Test names may not contain '-', so the hyphens are dropped from the
                             // preset word: "top-left" becomes "topleft".
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(ScreenAction, GridFollowsTheStackingThatTheCheckBoxesLeave)
{
    // Switching 2 and 3 off and then 3 back on leaves nine windows on, with window 2 still off.
    EXPECT_EQ(run({"windows", "off", "2", "3"}).status, exitDone);
    const ActionRun switched = run({"windows", "on", "3"});
    EXPECT_EQ(switched.status, exitDone) << switched.err;
    // The windows report lists window 3 but not window 2, which is still off.
    EXPECT_THAT(switched.out, AllOf(HasSubstr("window 3: "), Not(HasSubstr("window 2: "))));

    // Window 3 was switched on last and is in front, so it takes the first grid cell. Window 1
    // takes the next cell at 341 and window 4 the one at 682, since each cell is 341 wide.
    const ActionRun arranged = run({"arrange", "grid"});
    EXPECT_EQ(arranged.status, exitDone) << arranged.err;
    // Nine windows make a grid of three by three.
    EXPECT_THAT(arranged.out, HasSubstr("window 3: 0 0 341 256\nwindow 4: 682 0 341 256\n"))
        << "window 3, switched on last, is in front";
    EXPECT_THAT(arranged.out, HasSubstr("window 1: 341 0 341 256\n"));
    // Nine lines, one for each window that is on; window 2 is off and gets no line.
    EXPECT_EQ(std::count(arranged.out.begin(), arranged.out.end(), '\n'), 9);
}

TEST_F(ScreenAction, PlaceSendsTheRectangleExactlyAndTheDeviceKeepsIt)
{
    // The operands are window, LEFT, TOP, WIDTH and HEIGHT. The report prints width and height
    // again, and a negative left is kept as given.
    const ActionRun placed = run({"place", "3", "-10", "20", "300", "200"});
    EXPECT_EQ(placed.status, exitDone) << placed.err;
    // Window 2 keeps its earlier 256 by 256 rectangle; only window 3 moves.
    EXPECT_THAT(placed.out, HasSubstr("window 2: 256 0 256 256\nwindow 3: -10 20 300 200\n"));
}

TEST_F(ScreenAction, PlacingAWindowThatIsOffShowsItAsOff)
{
    // Only window 4 is switched off, so the arrange and placement paths still have other windows
    // to work with.
    EXPECT_EQ(run({"windows", "off", "4"}).status, exitDone);
    const ActionRun placed = run({"place", "4", "0", "0", "100", "100"});
    EXPECT_EQ(placed.status, exitDone) << placed.err;
    // The rectangle is sent and kept even though the window stays off, and the report marks it
    // "(off)".
    EXPECT_THAT(placed.out, HasSubstr("window 4: 0 0 100 100 (off)\n"));
}

TEST_F(ScreenAction, RectangleTheDeviceRefusesFailsTheRunWithWhatItKept)
{
    // The simulated Quadrix does not keep this 10 by 10 rectangle. The run ends with exitNoReply,
    // prints nothing on standard output, and quotes the rectangle the device still holds.
    const ActionRun placed = run({"place", "3", "0", "0", "10", "10"});
    EXPECT_EQ(placed.status, exitNoReply);
    EXPECT_EQ(placed.out, "");
    EXPECT_EQ(placed.err, "kivo-cli: the Quadrix did not take the new layout: it has window 3 at "
                          "512 0 256 256, not 0 0 10 10\n");
}

TEST_F(ScreenAction, ArrangementOfOneWindowIsRefusedAndSendsNothing)
{
    // Every window but window 1 is switched off.
    EXPECT_EQ(run({"windows", "off", "2", "3", "4", "5", "6", "7", "8", "9", "10"}).status,
              exitDone);
    const ActionRun arranged = run({"arrange", "grid"});
    // A one-window arrangement is a usage error, not a device failure.
    EXPECT_EQ(arranged.status, exitUsage);
    EXPECT_EQ(arranged.out, "");
    EXPECT_THAT(arranged.err, HasSubstr("at least two windows on, and the Quadrix has 1 on"));
    // Switching window 2 on returns a report of the windows that are on, which shows that window 1
    // is still at its first rectangle.
    EXPECT_THAT(run({"windows", "on", "2"}).out, HasSubstr("window 1: 0 0 256 256\n"))
        << "window 1 was not moved";
}

TEST_F(ScreenAction, UserArrangementNotStoredIsReportedWithoutAQuestion)
{
    // The ini file in the temporary directory has no CUSTOM2 section, so there is nothing to
    // recall.
    const ActionRun recalled = run({"arrange", "user", "2"});
    EXPECT_EQ(recalled.status, exitUsage);
    EXPECT_EQ(recalled.out, "");
    EXPECT_EQ(recalled.err, "kivo-cli: user arrangement 2 is not stored in " +
                                dir.file("Kivo.ini").string() +
                                ": store it on the Virtual Screen page first (Shift and the User "
                                "button)\n");
    // Reporting the missing arrangement must not write a CUSTOM2 section into the ini file.
    EXPECT_THAT(dir.read("Kivo.ini"), Not(HasSubstr("CUSTOM2")));
}

TEST_F(ScreenAction, StoredUserArrangementIsRecalledAndTheRestSwitchedOff)
{
    // Two windows side by side across the top half of the canvas, window 2 in front.
    dir.write("Kivo.ini", "[CUSTOM1]\nSet=1\nr1=11 19 188 144\nr2=188 19 365 144\np1=2\np2=1\n");
    // Windows 1 and 2 come back on at the stored places, scaled to the device's own coordinates.
    // All the others are switched off, so the report has only two lines.
    const ActionRun recalled = run({"arrange", "user", "1"});
    EXPECT_EQ(recalled.status, exitDone) << recalled.err;
    EXPECT_EQ(recalled.out, "window 1: 0 0 512 382\nwindow 2: 512 0 512 382\n");
    // With only two windows on, the grid gives each one half of the width, 512 by 384. Window 2
    // takes the first cell because it was recalled in front.
    const ActionRun arranged = run({"arrange", "grid"});
    EXPECT_EQ(arranged.out, "window 1: 512 0 512 384\nwindow 2: 0 0 512 384\n")
        << "window 2 is in front";
}

} // namespace
} // namespace kivo::cli
