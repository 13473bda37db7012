// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PanelFixture.h"
#include "tests/support/Timings.h"

#include "core/app/Strings.h"
#include "core/inputs/InputSettings.h"
#include "core/inputs/InputTimingTarget.h"
#include "core/output/OutputSettings.h"
#include "core/output/OutputTimingTarget.h"
#include "core/timing/TimingForm.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Box indexes follow the calculator's order: horizontal at 0 to 5, vertical at 6 to 11, with the
// frequency box after them.
constexpr int hFrontPorch = 0;
constexpr int hBlank = 3;
constexpr int hActive = 4;
constexpr int hTotal = 5;
constexpr int vActive = 10;

// XGA at 60 Hz: four-wire sync, positive horizontal and negative vertical sync, progressive.
TimingRecord xga() { return timingOf({24, 136, 160, 1024, 3, 6, 29, 768, 48363, 4, 1, 0, 0}); }

// What open shows for XGA: the given values, plus the blanks 320 and 38 and the totals 1344 and
// 806 computed from them, then the frequency.
const std::array<std::string, timingBoxCount> xgaBoxes{
    "24", "136", "160", "320", "1024", "1344", "3", "6", "29", "38", "768", "806", "48363"};

// The Output Timing dialog's boxes over an XGA output in free-run, and the Input Timing
// dialog's over window 2 running the same timing.
class TimingFormTest : public PanelFixture {
protected:
    // Checks only take effect while the app is idle; the edit test turns this off to show the
    // difference.
    TimingFormTest() { app.idle = true; }

    static std::array<std::string, timingBoxCount> texts(const TimingForm& form)
    {
        std::array<std::string, timingBoxCount> shown;
        for (std::size_t box = 0; box < shown.size(); ++box)
            shown[box] = form.boxes()[box].text;
        return shown;
    }
    // at() throws on a wrong box index instead of reading past the array.
    static const std::string& shown(const TimingForm& form, int box)
    {
        return form.boxes().at(static_cast<std::size_t>(box)).text;
    }

    // Gives "" when nothing has been prompted yet.
    std::string last() const { return prompter.texts.empty() ? "" : prompter.texts.back(); }

    TimingList list{TimingList::Kind::output};
    TimingRecord output = xga();
    bool freeRun = true;
    CountingStatus status;
    OutputTimingTarget outputTarget{output, freeRun, status};
    // Both forms share one list, channel, prompter and app. outputForm uses the output layout over
    // the free-running output, and inputForm works on window 2.
    TimingForm outputForm{outputTimingForm, {channel, prompter, app}, outputTarget, list};
    TimingRecord windowTiming = xga();
    CountingWindows windows;
    InputTimingTarget inputTarget{2, windowTiming, windows};
    TimingForm inputForm{inputTimingForm, {channel, prompter, app}, inputTarget, list};
};

// open fills every box and the four radios from the target, and no box starts out modified.
TEST_F(TimingFormTest, FillShowsBlankAndTotalAndTheRadios)
{
    outputForm.open();
    EXPECT_THAT(texts(outputForm), ElementsAreArray(xgaBoxes));
    EXPECT_EQ(outputForm.radios(), (TimingRadios{1, 0, 1, 1}));
    for (const TimingBox& box : outputForm.boxes())
        EXPECT_FALSE(box.modified);
}

// INT_MAX + INT_MAX + 160 = 4294967454 is shown for the blank, and adding 1024 gives the total
// 4294968478, so the sums are made wider than int. SYNC 0 leaves the sync radio negative, and HPOL
// 7 still shows radio 1.
TEST_F(TimingFormTest, FillOfHostileValuesNeitherOverflowsNorGuessesARadio)
{
    output.HFP = INT_MAX;
    output.HS = INT_MAX;
    output.SYNC = 0;
    output.HPOL = 7;
    outputForm.fill();
    EXPECT_EQ(shown(outputForm, hBlank), "4294967454");
    EXPECT_EQ(shown(outputForm, hTotal), "4294968478");
    EXPECT_LT(outputForm.radios().sync, 0);
    EXPECT_EQ(outputForm.radios().hpol, 1);
}

// One box edit: which form, whether the output free-runs, the box and text typed, and the verdict,
// box text, message and horizontal blank expected.
struct CheckCase {
    const char* what;
    bool input;
    bool freeRun;
    int box;
    std::string typed;
    bool accepted;
    std::string shown;      // the box afterwards
    std::string message;    // empty: none
    std::string blankShown; // the direction's blank afterwards
};

TEST_F(TimingFormTest, EachBoxChecksItsRangeAndRecomputesItsDirection)
{
    // The porch and sync boxes share the range 0 to 512.
    const std::string porchRange = formatString(StringId::integerRange, 0, 512);
    const std::vector<CheckCase> cases{
        {"porch in range", false, true, hFrontPorch, "30", true, "30", "", "326"},
        {"porch too wide", false, true, hFrontPorch, "600", false, "24", porchRange, "320"},
        {"porch left empty", false, true, hFrontPorch, "", true, "", "", "320"},
        {"vertical sync", false, true, 7, "513", false, "6", porchRange, "320"},
        {"active too narrow", false, true, hActive, "100", false, "1024",
         formatString(StringId::integerRange, 200, 2048), "320"},
        {"blank is not typed", false, true, hBlank, "9999", true, "9999", "", "9999"},
        {"vertical active", false, true, vActive, "100", false, "768",
         formatString(StringId::integerRange, 150, 2048), "320"},
        {"frequency", false, true, frequencyBox, "9000", false, "48363",
         formatString(StringId::integerRange, 15000, 100000), "320"},
        {"frequency in autosync", false, false, frequencyBox, "9000", true, "9000", "", "320"},
        {"input vertical active", true, true, vActive, "100", true, "100", "", "320"},
        {"input porch", true, true, 2, "600", false, "160", porchRange, "320"},
    };
    // Each case reopens its form, which drops the previous case's typing; freeRun is set first so
    // open sees it.
    for (const CheckCase& c : cases) {
        prompter.texts.clear();
        freeRun = c.freeRun;
        TimingForm& form = c.input ? inputForm : outputForm;
        form.open();
        form.type(c.box, c.typed);
        // The verdict's text must match what the box shows afterwards.
        const BoxVerdict verdict = form.check(c.box);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.what;
        EXPECT_EQ(shown(form, c.box), c.shown) << c.what;
        EXPECT_EQ(verdict.text, c.shown) << c.what;
        EXPECT_EQ(verdict.message, c.message) << c.what;
        // A front porch of 30 makes the blank 30 + 136 + 160 = 326. A refused or emptied porch
        // leaves 320, and 9999 typed into the blank itself is kept.
        EXPECT_EQ(shown(form, hBlank), c.blankShown) << c.what;
    }
    // Checking never writes to the link.
    EXPECT_THAT(wire(), IsEmpty());
}

TEST_F(TimingFormTest, OnlyABoxTheOperatorChangedIsCheckedAndMarksTheTimingEdited)
{
    output.HFP = 9999; // as the device reported it
    outputForm.open();
    // The unchanged box holding the device's 9999 passes, because only boxes the operator changed
    // are checked.
    EXPECT_TRUE(outputForm.check(hFrontPorch).accepted);
    outputForm.type(hFrontPorch, "600");
    // While not idle, even 600 is accepted unchecked, and the timing is not marked as edited.
    app.idle = false;
    EXPECT_TRUE(outputForm.check(hFrontPorch).accepted) << "a bring-up runs";
    EXPECT_EQ(shown(outputForm, hFrontPorch), "600");
    EXPECT_FALSE(app.timingEdited);

    // Once idle again, an accepted typed value sets timingEdited.
    app.idle = true;
    outputForm.type(hFrontPorch, "30");
    EXPECT_TRUE(outputForm.check(hFrontPorch).accepted);
    EXPECT_TRUE(app.timingEdited);
}

// A refused 600 puts back "24" and clears modified. "x" is refused with no text or message and
// leaves the box empty but modified, and neither marks the timing as edited.
TEST_F(TimingFormTest, ARefusedBoxIsUnchangedAgainAndAnEmptiedOneWaitsForAValue)
{
    outputForm.open();
    outputForm.type(hFrontPorch, "600");
    EXPECT_FALSE(outputForm.check(hFrontPorch).accepted);
    EXPECT_EQ(outputForm.boxes()[hFrontPorch], (TimingBox{"24", false}));
    outputForm.type(hFrontPorch, "x");
    EXPECT_EQ(outputForm.check(hFrontPorch), (BoxVerdict{false, "", ""}));
    EXPECT_EQ(outputForm.boxes()[hFrontPorch], (TimingBox{"", true}));
    EXPECT_FALSE(app.timingEdited);
}

// A vertical sync of 10 makes the vertical blank 3 + 10 + 29 = 42 and the vertical total 42 + 768
// = 810. The horizontal boxes stay as they were.
TEST_F(TimingFormTest, ARecomputeWritesBlankAndTotalFromTheOtherFour)
{
    outputForm.open();
    outputForm.type(7, "10");
    EXPECT_TRUE(outputForm.check(7).accepted);
    EXPECT_EQ(shown(outputForm, 9), "42");
    EXPECT_EQ(shown(outputForm, 11), "810");
    EXPECT_EQ(shown(outputForm, hBlank), "320");
}

// In free-run ht carries the eight geometry values, the frequency and four numbers from the
// radios. In autosync it carries the geometry alone. Either way the delete button is disabled and
// the form is refilled from the stored timing.
TEST_F(TimingFormTest, ApplySendsAllThirteenValuesInFreeRunAndEightInAutosync)
{
    const std::vector<std::pair<bool, std::string>> cases{
        {true, "ht 30 136 160 1024 3 6 29 768 50000 5 0 0 1\n"},
        {false, "ht 30 136 160 1024 3 6 29 768\n"},
    };
    for (const auto& [running, line] : cases) {
        link->writes.clear();
        // Each round starts again from XGA on both the target and the form.
        output = xga();
        freeRun = running;
        list.deleteEnabled = true;
        outputForm.open();
        outputForm.type(hFrontPorch, "30");
        outputForm.type(frequencyBox, "50000");
        outputForm.setRadios({2, 1, 1, 0});
        // The prompt reply is how apply learns that the device took the line.
        link->queueReply("> ");
        EXPECT_TRUE(outputForm.apply());
        EXPECT_THAT(wire(), ElementsAre(line));
        EXPECT_FALSE(list.deleteEnabled);
        // Shown again as stored, blank and total included.
        EXPECT_EQ(shown(outputForm, hBlank), "326");
        EXPECT_EQ(output.HFP, 30);
    }
    // Each successful apply queries the status once, so twice over both rounds.
    EXPECT_EQ(status.queries, 2);
}

// An empty front porch under a blank of 330 is derived as 330 - 136 - 160 = 34. The empty total
// becomes 330 + 1024 = 1354.
TEST_F(TimingFormTest, ApplyFillsInWhatWasLeftEmpty)
{
    outputForm.open();
    outputForm.type(hFrontPorch, "");
    outputForm.type(hBlank, "330");
    outputForm.type(hTotal, "");
    link->queueReply("> ");
    EXPECT_TRUE(outputForm.apply());
    EXPECT_THAT(wire(), ElementsAre("ht 34 136 160 1024 3 6 29 768 48363 4 1 0 0\n"));
    EXPECT_EQ(shown(outputForm, hTotal), "1354");
}

// With front porch and sync both empty the blank cannot be found, so the calculator's message is
// shown, nothing is sent and the stored HFP stays 24.
TEST_F(TimingFormTest, AnIncompleteTimingIsNotSent)
{
    outputForm.open();
    outputForm.type(hFrontPorch, "");
    outputForm.type(1, "");
    EXPECT_FALSE(outputForm.apply());
    EXPECT_EQ(last(), std::string(loadString(StringId::horizontalBlankUnknown)));
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_EQ(output.HFP, 24);
}

// An error reply makes apply fail with the message for that dialog. Neither the status nor a
// window is read back after a refusal.
TEST_F(TimingFormTest, ARefusalIsToldInTheDialogsOwnWords)
{
    const std::vector<std::pair<bool, StringId>> cases{{false, StringId::outputRejected},
                                                       {true, StringId::inputRejected}};
    for (const auto& [input, message] : cases) {
        TimingForm& form = input ? inputForm : outputForm;
        form.open();
        link->queueReply("Error: bad timing\r\n> ");
        EXPECT_FALSE(form.apply());
        EXPECT_EQ(last(), std::string(loadString(message)));
    }
    EXPECT_EQ(status.queries, 0);
    EXPECT_THAT(windows.queried, IsEmpty());
}

// The input sends rgbt with window 2 and only the eight geometry values, then reads window 2 once.
// It stores VFP 5 but not the typed frequency or radios.
TEST_F(TimingFormTest, InputApplySendsTheWindowsEightValuesAndReadsTheWindow)
{
    inputForm.open();
    inputForm.type(6, "5");
    inputForm.type(frequencyBox, "50000");
    inputForm.setRadios({0, 1, 0, 0});
    link->queueReply("> ");
    EXPECT_TRUE(inputForm.apply());
    EXPECT_THAT(wire(), ElementsAre("rgbt 2 24 136 160 1024 5 6 29 768\n"));
    EXPECT_THAT(windows.queried, ElementsAre(2));
    EXPECT_EQ(windowTiming.VFP, 5);
    // The input's signal values are the source's; the dialog does not store them.
    EXPECT_EQ(windowTiming.HFREQ, 48363);
    EXPECT_EQ(windowTiming.SYNC, 4);
}

// An input whose SYNC is 0 shows the noSyncMode message and sends nothing.
TEST_F(TimingFormTest, AnInputWithoutASyncModeSendsNothing)
{
    windowTiming.SYNC = 0;
    inputForm.open();
    EXPECT_FALSE(inputForm.apply());
    EXPECT_EQ(last(), std::string(loadString(StringId::noSyncMode)));
    EXPECT_THAT(wire(), IsEmpty());
}

// After 40 is applied, cancelChanges asks about window 2; a cancel answer returns false and leaves
// the box at 40. The second call sends the timing the dialog opened with and shows the XGA boxes
// again.
TEST_F(TimingFormTest, CancelChangesAsksThenSendsTheTimingTheDialogOpenedWith)
{
    inputForm.open();
    inputForm.type(hFrontPorch, "40");
    link->queueReply("> ");
    ASSERT_TRUE(inputForm.apply());
    prompter.answers = {Prompter::Answer::cancel};
    EXPECT_FALSE(inputForm.cancelChanges());
    EXPECT_EQ(last(), formatString(StringId::cancelInputQuestion, 2));
    EXPECT_EQ(shown(inputForm, hFrontPorch), "40");
    link->queueReply("> ");
    EXPECT_TRUE(inputForm.cancelChanges());
    EXPECT_THAT(wire(), ElementsAre("rgbt 2 40 136 160 1024 3 6 29 768\n",
                                    "rgbt 2 24 136 160 1024 3 6 29 768\n"));
    EXPECT_THAT(texts(inputForm), ElementsAreArray(xgaBoxes));
}

// Without a serial handle canApply is false, and apply and cancelChanges both fail without
// prompting.
TEST_F(TimingFormTest, WithoutALinkNothingIsAppliedOrAsked)
{
    app.serialHandle.reset();
    outputForm.open();
    EXPECT_FALSE(outputForm.canApply());
    EXPECT_FALSE(outputForm.apply());
    EXPECT_FALSE(outputForm.cancelChanges());
    EXPECT_THAT(prompter.texts, IsEmpty());
}

// reset queries the status once and refills from the target. The typed 99 is dropped, and HFP 28
// gives a blank of 28 + 136 + 160 = 324.
TEST_F(TimingFormTest, ResetReadsTheTimingAgainAndShowsIt)
{
    outputForm.open();
    outputForm.type(hFrontPorch, "99");
    output.HFP = 28;
    outputForm.reset();
    EXPECT_EQ(status.queries, 1);
    EXPECT_EQ(shown(outputForm, hFrontPorch), "28");
    EXPECT_EQ(shown(outputForm, hBlank), "324");
}

} // namespace
} // namespace kivo::test
