// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PanelFixture.h"
#include "tests/support/Timings.h"

#include "core/app/Strings.h"
#include "core/output/OutputPageModel.h"
#include "core/output/OutputSettings.h"
#include "core/timing/CurrentTimingRow.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListCache.h"
#include "core/timing/TimingListLoader.h"
#include "core/timing/TimingText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a timing that differs from the others only in its fourth value, the active width, so each
// fixture setting and the output can be told apart by width alone.
TimingRecord timingWithWidth(int width)
{
    return timingOf({24, 136, 160, width, 3, 6, 29, 768, 48363, 4, 1, 1, 0});
}

// Reads the output status as the panel does: the output timing may change, then the page
// shows its current row.
class PageStatus final : public OutputStatusReader {
public:
    // Both ways the settings can ask for the status end in the same read, so a test sees one
    // effect whichever path the code under test takes.
    void queryOutputStatus() override { read(); }
    void readOutputStatus(std::string_view) override { read(); }
    // Counts the read, then lets a test swap the output timing before the page redraws its current
    // row; in the other order the page would show the timing from before the command.
    void read()
    {
        ++reads;
        if (changeTiming)
            changeTiming();
        if (page)
            page->showCurrentOutputRow();
    }
    // Null until the fixture constructor points it at the page; a read before that only counts.
    OutputPageModel* page = nullptr;
    // Left empty unless a test needs the device to report a new timing after a command.
    std::function<void()> changeTiming;
    int reads = 0;
};

// Settings 1..27 each have their own width (setting n is 1000 + n pixels wide) except
// setting 5, which is empty; the output runs free at the timing of setting 3.
class OutputPage : public PanelFixture {
protected:
    OutputPage()
    {
        // A busy panel chooses no row (see the unlocked-output test), so the fixture starts idle.
        app.idle = true;
        for (int number = 1; number <= list.count; ++number) {
            // Setting n sits at slot n - 1 and its row is pushed in the same order, so a row index
            // is the setting number minus one.
            TimingRecord& slot = list.slots[static_cast<std::size_t>(number - 1)];
            // Slot 5 keeps its default record, which is what makes setting 5 empty.
            if (number != 5)
                slot = timingWithWidth(1000 + number);
            slot.rowText = number == 5 ? placeholderRow(5) : formatRowText(number, slot);
            list.rows.push_back(slot.rowText);
        }
        status.page = &page;
    }

    // Returns "" when nothing has been prompted yet, so tests can compare without checking the
    // size first.
    std::string last() const { return prompter.texts.empty() ? "" : prompter.texts.back(); }

    TimingList list{TimingList::Kind::output};
    TimingListCache cache{profile, prompter};
    TimingListLoader loader{channel, cache, prompter};
    // Width 1003 matches setting 3, so activation chooses row 2.
    TimingRecord output = timingWithWidth(1003);
    bool freeRun = true;
    PageStatus status;
    // Members are built in declaration order: status, cache, output and freeRun must stay above
    // settings, and settings above page, which takes it.
    OutputSettings settings{{channel, prompter, clock, status}, list, cache, output, freeRun};
    OutputPageModel page{{app, settings, loader}, list, output, freeRun};
};

TEST_F(OutputPage, ActivationShowsTheCurrentRowAndChoosesTheMatchingSetting)
{
    struct Case {
        int outputWidth;
        bool freeRun;
        int shownRow;
        bool deleteEnabled;
    };
    // Width 1003 matches user setting 3 (row 2, deletable); 1012 matches setting 12, which cannot
    // be deleted; 640 matches nothing, so the appended current-timing row 27 is shown.
    for (const Case& c :
         {Case{1003, true, 2, true}, Case{1012, false, 11, false}, Case{640, true, 27, false}}) {
        output = timingWithWidth(c.outputWidth);
        freeRun = c.freeRun;
        // Leftover box texts and a cleared dialog flag show that activation resets both.
        page.numberText = "4";
        page.nameText = "Left over";
        app.timingDialogIsOutput = false;
        page.activate();
        EXPECT_TRUE(app.timingDialogIsOutput);
        EXPECT_EQ(page.numberText, "");
        EXPECT_EQ(page.nameText, "");
        EXPECT_EQ(page.modeRadio,
                  c.freeRun ? OutputPageModel::freeRunRadio : OutputPageModel::autosyncRadio);
        // The chroma key button is enabled only under autosync.
        EXPECT_EQ(page.chromaKeyEnabled, !c.freeRun);
        // 27 settings plus the current-output row.
        ASSERT_EQ(page.rows().size(), 28u);
        EXPECT_EQ(page.rows().back().substr(0, 22), "Current Output Timing ");
        EXPECT_EQ(page.shownRow, c.shownRow) << c.outputWidth;
        EXPECT_EQ(page.outputSelection(), c.shownRow) << c.outputWidth;
        EXPECT_EQ(page.deleteEnabled(), c.deleteEnabled) << c.outputWidth;
    }
}

TEST_F(OutputPage, AnUnlockedOutputShowsNoNumbersAndABusyPanelChoosesNothing)
{
    // With the output not locked the last row carries a notice instead of timing numbers, and a
    // busy panel leaves the choice at -1.
    output.locked = 0;
    app.idle = false;
    page.activate();
    EXPECT_EQ(page.rows().back(), "RGB output not locked. Timing parameters ignored.");
    EXPECT_FALSE(page.locked());
    EXPECT_EQ(page.shownRow, -1);
}

TEST_F(OutputPage, ARecallKeepsTheChosenRowThoughTheStatusReadMatchesAnother)
{
    page.activate();
    // After "host load 12" the device reports a timing that setting 1 also has.
    status.changeTiming = [this] { output = timingWithWidth(1001); };
    // A bare prompt is an accepted load.
    link->queueReply("> ");
    // Row 11 is setting 12, so the command carries 12.
    page.choose(11);
    EXPECT_THAT(wire(), ElementsAre("host load 12\n"));
    // The one status read changes the output to width 1001, which matches setting 1, yet the
    // recalled row 11 stays shown.
    EXPECT_EQ(status.reads, 1);
    EXPECT_EQ(page.shownRow, 11);
    EXPECT_EQ(page.outputSelection(), 11);
    EXPECT_FALSE(page.deleteEnabled());
    EXPECT_EQ(page.rows().back(), currentOutputRowText(timingWithWidth(1001)));
}

TEST_F(OutputPage, AnEmptyOrRefusedRecallPutsTheSelectionBack)
{
    page.activate();
    // Row 4 is the empty setting 5: nothing is sent and the row chosen at activation (2) stays.
    page.choose(4);
    EXPECT_EQ(last(), "Output preset 5 is empty.");
    EXPECT_EQ(page.shownRow, 2);
    EXPECT_TRUE(page.deleteEnabled());

    // A reply with an error line is a refusal; its text reaches the user and the selection returns
    // to row 2.
    link->queueReply("Error: busy\r\n> ");
    page.choose(6);
    EXPECT_THAT(last(), ::testing::HasSubstr("Error: busy"));
    EXPECT_EQ(page.shownRow, 2);
    EXPECT_EQ(page.outputSelection(), 2);
    EXPECT_TRUE(page.deleteEnabled());

    // With nothing chosen before, the current-timing row comes back.
    list.selection = -1;
    page.choose(4);
    EXPECT_EQ(page.shownRow, 27);
    EXPECT_FALSE(page.deleteEnabled());
}

TEST_F(OutputPage, ChoosingTheCurrentRowOrNoRowSendsNothing)
{
    page.activate();
    // Row 27 is the current row itself, 30 lies past the 28 rows and -1 is no row; each keeps row
    // 27 and sends nothing.
    for (int row : {27, 30, -1}) {
        page.choose(row);
        EXPECT_EQ(page.shownRow, 27) << row;
        EXPECT_EQ(page.outputSelection(), 27) << row;
        EXPECT_FALSE(page.deleteEnabled()) << row;
    }
    EXPECT_THAT(wire(), IsEmpty());
}

TEST_F(OutputPage, TheCurrentRowIsLetGoWhileTheListIsOpenAndComesBackAfter)
{
    // A width no setting has, so activation shows the current row.
    output = timingWithWidth(640);
    page.activate();
    ASSERT_EQ(page.shownRow, 27);
    // While the list is open the current row is let go (-1), and closeUp restores it.
    page.dropDown();
    EXPECT_EQ(page.shownRow, -1);
    page.closeUp();
    EXPECT_EQ(page.shownRow, 27);

    // A setting stays chosen through both.
    page.shownRow = 2;
    list.deleteEnabled = true;
    page.dropDown();
    page.closeUp();
    EXPECT_EQ(page.shownRow, 2);
    EXPECT_TRUE(page.deleteEnabled());
}

TEST_F(OutputPage, ARefusedAddKeepsTheBoxesAndFocusesTheFaultyOne)
{
    struct Case {
        const char* number;
        const char* name;
        TimingPageFocus focus;
    };
    // Empty boxes leave the focus unchanged; 11 and 0 are outside 1..10 and focus the number box;
    // a missing name focuses the name box. Each refusal keeps what was typed.
    for (const Case& c :
         {Case{"", "", TimingPageFocus::unchanged}, Case{"11", "Wall", TimingPageFocus::numberBox},
          Case{"0", "Wall", TimingPageFocus::numberBox}, Case{"3", "", TimingPageFocus::nameBox}}) {
        // Reset before each case so a focus left by the previous case cannot make this one pass.
        page.focus = TimingPageFocus::unchanged;
        page.add(c.number, c.name);
        EXPECT_EQ(page.focus, c.focus) << c.number << "/" << c.name;
        EXPECT_EQ(page.numberText, c.number);
        EXPECT_EQ(page.nameText, c.name);
    }
    EXPECT_THAT(wire(), IsEmpty());
}

TEST_F(OutputPage, AStoredOrDeclinedAddEmptiesTheBoxes)
{
    // Every write is answered with a bare prompt.
    link->answerWrites("> ");
    page.activate();
    // Setting 3 is already set, so adding to it asks first; cancelling sends nothing, still
    // empties the boxes and leaves row 2 chosen.
    prompter.answers = {Prompter::Answer::cancel};
    page.add("3", "Wall");
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_EQ(page.numberText, "");
    EXPECT_EQ(page.nameText, "");
    EXPECT_EQ(page.shownRow, 2);

    // Setting 5 is empty, so no question is asked: the name goes first, then the save, and row 4
    // (setting 5) becomes the deletable selection.
    page.add("5", "Wall");
    EXPECT_THAT(wire(), ElementsAre("host name \"Wall\"\n", "host save 5\n"));
    EXPECT_EQ(page.numberText, "");
    EXPECT_EQ(page.shownRow, 4);
    EXPECT_TRUE(page.deleteEnabled());
}

TEST_F(OutputPage, DeleteWorksOnTheRecalledSetting)
{
    link->answerWrites("> ");
    page.activate();
    // Activation chose row 2, so the delete goes to setting 3 and its row becomes a placeholder
    // with nothing chosen.
    page.remove();
    EXPECT_THAT(wire(), ElementsAre("hdel 3\n"));
    EXPECT_EQ(page.rows()[2], placeholderRow(3));
    EXPECT_EQ(page.shownRow, -1);
    EXPECT_FALSE(page.deleteEnabled());
}

TEST_F(OutputPage, FreeRunAsksAndADeclineLeavesEverythingAsItWas)
{
    // Autosync at activation, so the chroma key button starts enabled.
    freeRun = false;
    page.activate();
    // Declining puts the radio back on autosync and focuses it; no command goes out.
    prompter.answers = {Prompter::Answer::no};
    page.modeRadio = OutputPageModel::freeRunRadio;
    page.freeRunClicked();
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_EQ(page.modeRadio, OutputPageModel::autosyncRadio);
    EXPECT_EQ(page.focus, TimingPageFocus::autosync);
    EXPECT_EQ(page.shownRow, 2);
    EXPECT_TRUE(page.chromaKeyEnabled);

    page.modeRadio = OutputPageModel::freeRunRadio;
    // No answer is queued for the second click, and the switch goes ahead with "host free".
    page.freeRunClicked();
    EXPECT_THAT(wire(), ElementsAre("host free\n"));
    EXPECT_TRUE(freeRun);
    EXPECT_FALSE(page.chromaKeyEnabled);
    EXPECT_EQ(page.modeRadio, OutputPageModel::freeRunRadio);
    // The status read after the switch chose the matching setting again.
    EXPECT_EQ(page.shownRow, 2);
}

TEST_F(OutputPage, AutosyncWithoutAReferenceComesBackToFreeRun)
{
    page.activate();
    // Nothing on the link reports a lock, so after "host auto" the page falls back to free run,
    // and the radio and focus follow.
    page.modeRadio = OutputPageModel::autosyncRadio;
    page.autosyncClicked();
    EXPECT_EQ(wire().front(), "host auto\n");
    EXPECT_EQ(wire().back(), "host free\n");
    EXPECT_EQ(page.modeRadio, OutputPageModel::freeRunRadio);
    EXPECT_EQ(page.focus, TimingPageFocus::freeRun);
    EXPECT_FALSE(page.chromaKeyEnabled);
    EXPECT_TRUE(freeRun);
}

TEST_F(OutputPage, AutosyncThatLocksEnablesTheChromaKey)
{
    page.activate();
    // The first text answers "host auto"; the reply after it is the status poll that reports the
    // lock.
    link->queue("> ");
    link->queueReply("Output: auto\r\nstatus: locked\r\n> ");
    page.modeRadio = OutputPageModel::autosyncRadio;
    page.autosyncClicked();
    EXPECT_FALSE(freeRun);
    EXPECT_TRUE(page.chromaKeyEnabled);
    EXPECT_EQ(page.modeRadio, OutputPageModel::autosyncRadio);
}

TEST_F(OutputPage, AModeCheckThePageMovedItselfIsMovedBackByTheNextClick)
{
    page.activate();
    // The click arrives before its radio is checked: the page checks it and marks that.
    prompter.answers = {Prompter::Answer::no};
    page.modeRadio = OutputPageModel::freeRunRadio;
    page.autosyncClicked();
    EXPECT_TRUE(page.modeRadioMark);
    EXPECT_EQ(page.modeRadio, OutputPageModel::freeRunRadio);

    // The next click undoes the page's own check instead of acting on the radio.
    page.freeRunClicked();
    EXPECT_FALSE(page.modeRadioMark);
    EXPECT_EQ(page.modeRadio, OutputPageModel::autosyncRadio);
    // Only one prompt over both clicks: the undoing click asked nothing.
    EXPECT_EQ(prompter.texts.size(), 1u);
}

TEST_F(OutputPage, WithoutALinkTheModeClicksOnlySetTheChromaKeyButton)
{
    // With no serial handle there is no command and no question; only the chroma key button
    // follows the radio.
    app.serialHandle.reset();
    page.modeRadio = OutputPageModel::autosyncRadio;
    page.autosyncClicked();
    EXPECT_TRUE(page.chromaKeyEnabled);
    EXPECT_THAT(prompter.texts, IsEmpty());
    freeRun = false;
    prompter.answers = {Prompter::Answer::no};
    page.freeRunClicked();
    EXPECT_FALSE(page.chromaKeyEnabled);
}

// The cache holds the user's ten settings only: the standard ones are not shown as empty.
TEST_F(OutputPage, ALoadFromTheKivoShowsTheCachedUserSettingsThenTheCurrentRow)
{
    // Setting 3 is cached under the profile's OUTPUTLIST section in the device's column layout.
    profile.writeString("OUTPUTLIST", "3",
                        "MINE              16  96  48  640  10  2  33  480  31469 3  0  0  0");
    page.activate();
    // Passing false loads from the cache: the list is not marked as coming from the device and
    // nothing is sent.
    page.loadList(false);
    EXPECT_FALSE(list.fromDevice);
    EXPECT_THAT(wire(), IsEmpty());
    // Ten user settings plus the current-output row.
    ASSERT_EQ(page.rows().size(), 11u);
    EXPECT_EQ(page.rows()[2].substr(0, 8), "3   MINE");
    // Setting 10 has no cache entry and shows as a placeholder.
    EXPECT_EQ(page.rows()[9], placeholderRow(10));
    EXPECT_EQ(page.rows()[10], currentOutputRowText(output));
    EXPECT_EQ(page.shownRow, -1);
    // Index 12, setting 13, lies beyond the ten cached settings, so it cannot be recalled.
    EXPECT_FALSE(settings.recall(12));
}

} // namespace
} // namespace kivo::test
