// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/CurrentTimingRow.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingText.h"
#include "tests/support/Timings.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

TimingRecord svga() { return timingOf({40, 128, 88, 800, 1, 4, 23, 600, 37879, 4, 1, 1, 0}); }

// Both row kinds print the same 13 numbers after their own label, and only the input label carries
// the window number. Clearing locked replaces all of the numbers with one sentence, so svga() must
// come back with locked set.
TEST(CurrentTimingRow, RowTextsShowTheNumbersOnlyWhenLocked)
{
    EXPECT_EQ(currentOutputRowText(svga()),
              "Current Output Timing 40  128 88  800  1   4  23  600  37879 4  1  1  0");
    EXPECT_EQ(currentInputRowText(3, svga()),
              "Window  3  Timing     40  128 88  800  1   4  23  600  37879 4  1  1  0");
    TimingRecord unlocked = svga();
    unlocked.locked = 0;
    EXPECT_EQ(currentOutputRowText(unlocked), "RGB output not locked. Timing parameters ignored.");
    EXPECT_EQ(currentInputRowText(7, unlocked),
              "RGB input window 7 not locked to a signal. Timing parameters ignored.");
}

// An output list of four placeholder rows in which slots 2 and 3 hold the same SVGA numbers, so a
// match by numbers has two candidates.
class ShowCurrentRow : public ::testing::Test {
protected:
    ShowCurrentRow()
    {
        // count says how many settings there are, and rows gets one placeholder for each, numbered
        // from 1. Rows 0 to 3 are the settings, and a current row, once shown, lands at index 4.
        list.count = 4;
        for (int number = 1; number <= list.count; ++number)
            list.rows.push_back(placeholderRow(number));
        list.slots[2] = svga();
        list.slots[3] = svga(); // the same numbers again: the first one is chosen
        list.slots[3].NAME = "Other name";
    }

    TimingList list{TimingList::Kind::output};
};

// Two calls leave 5 rows, not 6, because the second call replaces the row the first one appended.
// The selection is slot 2, the lower of the two slots whose numbers equal the current timing.
TEST_F(ShowCurrentRow, ReplacesThePreviousCurrentRowAndSelectsTheFirstMatch)
{
    showCurrentRow(list, "first", svga(), true);
    showCurrentRow(list, "second", svga(), true);
    ASSERT_EQ(list.rows.size(), 5U);
    EXPECT_EQ(list.rows.back(), "second");
    EXPECT_EQ(list.selection, 2);
}

// Changing IL alone means no slot matches, so the selection falls on the current row itself at
// index 4.
TEST_F(ShowCurrentRow, WithoutAMatchTheCurrentRowIsSelected)
{
    TimingRecord other = svga();
    other.IL = 1;
    showCurrentRow(list, "row", other, true);
    EXPECT_EQ(list.selection, 4);
}

// Slot 2 with HACT 0 counts as deleted. Even a current timing with the same zero width does not
// match it, and slot 3 still has a width of 800, so the current row is selected.
TEST_F(ShowCurrentRow, ADeletedSettingIsNeverMatched)
{
    list.slots[2].HACT = 0;
    TimingRecord zeroWidth = svga();
    zeroWidth.HACT = 0;
    showCurrentRow(list, "row", zeroWidth, true);
    EXPECT_EQ(list.selection, 4);
}

// A false last argument leaves the selection untouched, but the current row is still written at
// the end.
TEST_F(ShowCurrentRow, LeavesTheSelectionAloneWhileTheListIsBusy)
{
    list.selection = 1;
    showCurrentRow(list, "row", svga(), false);
    EXPECT_EQ(list.selection, 1);
    EXPECT_EQ(list.rows.back(), "row");
}

// With rows emptied the list has not been read yet. The call first restores one placeholder per
// setting, so the current row still lands at index 4, after placeholders 1 to 4.
TEST_F(ShowCurrentRow, AListNotReadYetKeepsTheCurrentRowAfterEverySetting)
{
    list.rows.clear();
    showCurrentRow(list, "row", svga(), true);
    ASSERT_EQ(list.rows.size(), 5U);
    EXPECT_EQ(list.rows[0], placeholderRow(1));
    EXPECT_EQ(list.rows[4], "row");
}

} // namespace
} // namespace kivo::test
