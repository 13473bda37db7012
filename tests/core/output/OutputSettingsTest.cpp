// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PanelFixture.h"
#include "tests/support/Timings.h"

#include "core/app/Strings.h"
#include "core/output/OutputSettings.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListCache.h"
#include "core/timing/TimingText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Width 1024 and height 768 sit in the fourth and eighth places, the HACT and VACT columns of the
// device's timing line.
TimingRecord xga() { return timingOf({24, 136, 160, 1024, 3, 6, 29, 768, 48363, 2, 1, 1, 0}); }

TEST(OutputTimingLine, FreeRunSendsThirteenValuesAutosyncEight)
{
    // Free run sends all thirteen values; autosync sends only the first eight.
    EXPECT_EQ(outputTimingLine(xga(), true), "ht 24 136 160 1024 3 6 29 768 48363 4 1 1 0");
    EXPECT_EQ(outputTimingLine(xga(), false), "ht 24 136 160 1024 3 6 29 768");
    // A zero VACT or HFREQ goes out as 1, while SYNC 5 is sent as given.
    TimingRecord zero = xga();
    zero.VACT = 0;
    zero.HFREQ = 0;
    zero.SYNC = 5;
    EXPECT_EQ(outputTimingLine(zero, true), "ht 24 136 160 1024 3 6 29 1 1 5 1 1 0");
}

TEST(OutputTimingLine, OnlyAWholeWordLockedCounts)
{
    // "locked_out" does not count, since the underscore continues the word, but a standalone
    // "locked" later in the line does.
    EXPECT_TRUE(saysLocked("Output: auto, locked"));
    EXPECT_FALSE(saysLocked("Output: auto, locked_out"));
    EXPECT_TRUE(saysLocked("locked_out, locked"));
    EXPECT_FALSE(saysLocked("Output: auto, acquire"));
}

// Records instead of reading: queries counts the times the settings ask for the status themselves,
// and replies keeps the texts they pass on.
class RecordingStatus final : public OutputStatusReader {
public:
    void queryOutputStatus() override { ++queries; }
    void readOutputStatus(std::string_view reply) override { replies.emplace_back(reply); }
    int queries = 0;
    std::vector<std::string> replies;
};

// Setting 3 is a user setting, 5 is empty, 12 is a standard one; the output runs free.
class OutputSettingsTest : public PanelFixture {
protected:
    OutputSettingsTest()
    {
        app.idle = true;
        // Set here so every output slot is filled; all settings but 5 share the same timing.
        list.count = TimingList::outputSlots;
        for (int number = 1; number <= list.count; ++number) {
            TimingRecord& slot = list.slots[static_cast<std::size_t>(number - 1)];
            if (number != 5)
                slot = xga();
            slot.rowText = number == 5 ? placeholderRow(5) : formatRowText(number, slot);
            list.rows.push_back(slot.rowText);
        }
        // Setting 1 is chosen at the start, so tests can see whether a failing call moves the
        // selection.
        list.selection = 0;
    }

    std::string last() const { return prompter.texts.empty() ? "" : prompter.texts.back(); }

    TimingList list{TimingList::Kind::output};
    TimingListCache cache{profile, prompter};
    TimingRecord output = xga();
    bool freeRun = true;
    RecordingStatus status;
    // The settings refer to list, cache, output, freeRun and status, all declared above so they
    // are built first.
    OutputSettings settings{{channel, prompter, clock, status}, list, cache, output, freeRun};
};

const std::string lockWaitText = "Autosync: waiting for the reference signal... ";

// lockWait(3) gives the prefix followed by "3 s", the line shown while waiting.
std::string lockWait(int seconds) { return lockWaitText + std::to_string(seconds) + " s"; }

TEST_F(OutputSettingsTest, AnEmptyPresetIsNotRecalled)
{
    // Index 4 is setting 5, the empty one: a message, nothing sent, setting 1 still chosen.
    EXPECT_FALSE(settings.recall(4));
    EXPECT_EQ(last(), "Output preset 5 is empty.");
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_EQ(list.selection, 0);
}

TEST_F(OutputSettingsTest, ARecallThatWorksReadsTheStatusAndOnlyUserSettingsCanBeDeleted)
{
    link->queueReply("> ");
    // A bare prompt accepts "host load 3"; one status query follows, and setting 3, a user
    // setting, can be deleted.
    EXPECT_TRUE(settings.recall(2));
    EXPECT_THAT(wire(), ElementsAre("host load 3\n"));
    EXPECT_EQ(status.queries, 1);
    EXPECT_TRUE(list.deleteEnabled);
    link->queueReply("> ");
    // Setting 12 is a standard one: it is recalled and chosen but not deletable.
    EXPECT_TRUE(settings.recall(11));
    EXPECT_FALSE(list.deleteEnabled);
    EXPECT_EQ(list.selection, 11);
}

TEST_F(OutputSettingsTest, ARefusedRecallShowsTheReplyAndKeepsTheSelection)
{
    link->queueReply("Error: no such setting\r\n> ");
    // The error text is shown, the selection stays on setting 1 and the status is not queried.
    EXPECT_FALSE(settings.recall(2));
    EXPECT_THAT(last(), ::testing::HasSubstr("Error: no such setting"));
    EXPECT_EQ(list.selection, 0);
    EXPECT_EQ(status.queries, 0);
}

TEST_F(OutputSettingsTest, AddRefusesWhatIsMissingOrOutOfRange)
{
    // User settings run from 1 to 10; "3x" is refused as a number though it starts with a digit,
    // and a name of only a line break counts as missing.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"", "", formatString(StringId::needNumberAndName, 1, 10)},
        {"0", "Studio", formatString(StringId::needSettingNumber, 1, 10)},
        {"11", "Studio", formatString(StringId::needSettingNumber, 1, 10)},
        {"3x", "Studio", formatString(StringId::needSettingNumber, 1, 10)},
        {"3", "", formatString(StringId::needSettingName, 17)},
        {"3", "\r\n", formatString(StringId::needSettingName, 17)},
    };
    for (const auto& [number, name, message] : cases) {
        EXPECT_FALSE(settings.add(number, name)) << number << "/" << name;
        EXPECT_EQ(last(), message) << number << "/" << name;
    }
    EXPECT_THAT(wire(), IsEmpty());
}

TEST_F(OutputSettingsTest, AddedNamesAreQuotedOnceAndNeverBreakTheLine)
{
    link->answerWrites("> ");
    // Clearing setting 6's width makes it empty, so the first add asks nothing.
    list.slots[5].HACT = 0;
    // Control characters are dropped from the name, and quotes typed around it are stripped, so it
    // is quoted once on the wire.
    EXPECT_TRUE(settings.add("6", "Stu\r\ndio\x1b"));
    EXPECT_TRUE(settings.add("6", "\"Wall\""));
    EXPECT_THAT(wire(), ElementsAre("host name \"Studio\"\n", "host save 6\n",
                                    "host name \"Wall\"\n", "host save 6\n"));
    // The slot, its row text and the profile entry all take the new name.
    EXPECT_EQ(list.slots[5].NAME, "Wall");
    EXPECT_EQ(list.rows[5], formatRowText(6, list.slots[5]));
    EXPECT_EQ(profile.readString("OUTPUTLIST", "6").substr(0, 4), "Wall");
    // The second add overwrote a set preset: it asked first.
    EXPECT_EQ(last(), "Output preset 6 is already set. Do you want to overwrite the current "
                      "setting with this one?");
}

// Storing or deleting setting 3, which the device did not take: a refusal, no answer, or one
// that never reaches the prompt.
TEST_F(OutputSettingsTest, AChangeTheDeviceDidNotTakeLeavesTheListAndTheIniFileAsTheyWere)
{
    struct Case {
        const char* name;
        bool deleting;
        std::vector<std::string> answers;
        std::vector<std::string> sent;
    };
    const std::string nameLine = "host name \"Studio\"\n";
    const std::string saveLine = "host save 3\n";
    // A refused or unanswered name stops before the save; a refused, unanswered or unreadable save
    // answer, and a refused or unanswered delete, each count as not taken.
    const std::vector<Case> cases{
        {"name refused", false, {"Error: busy\r\n> "}, {nameLine}},
        {"name unanswered", false, {}, {nameLine}},
        {"save refused", false, {"> ", "Error: busy\r\n> "}, {nameLine, saveLine}},
        {"save unanswered", false, {"> "}, {nameLine, saveLine}},
        {"save answer noise", false, {"> ", "\xc1\xd7"}, {nameLine, saveLine}},
        {"delete refused", true, {"Error: busy\r\n> "}, {"hdel 3\n"}},
        {"delete unanswered", true, {}, {"hdel 3\n"}},
    };
    // Snapshots of setting 3 taken before any case and compared after each.
    const TimingRecord held = list.slots[2];
    const std::string shown = list.rows[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link->writes.clear();
        for (const std::string& answer : c.answers)
            link->queueReply(answer);
        // Rewritten each round so that any change to the entry shows.
        profile.writeString("OUTPUTLIST", "3", "kept");
        EXPECT_FALSE(c.deleting ? settings.remove(2) : settings.add("3", "Studio"));
        EXPECT_EQ(wire(), c.sent);
        EXPECT_EQ(last(), c.deleting ? "The Quadrix did not delete output setting 3."
                                     : "The Quadrix did not store output setting 3 as \"Studio\".");
        EXPECT_EQ(profile.readString("OUTPUTLIST", "3"), "kept");
        EXPECT_EQ(list.slots[2].NAME, held.NAME);
        EXPECT_EQ(list.rows[2], shown);
        EXPECT_EQ(list.selection, 0);
    }
}

TEST_F(OutputSettingsTest, DeleteOnlyUserSettingsAfterAsking)
{
    link->answerWrites("> ");
    // -1 means nothing is chosen.
    EXPECT_FALSE(settings.remove(-1));
    EXPECT_EQ(last(), "No output setting is selected.");
    // Setting 12 is standard and is refused with its own message.
    EXPECT_FALSE(settings.remove(11));
    EXPECT_EQ(last(), std::string(loadString(StringId::standardOutputSetting)));
    // The first question is declined, so nothing goes out; the second call, with no answer queued,
    // deletes.
    prompter.answers = {Prompter::Answer::no};
    EXPECT_FALSE(settings.remove(2));
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_TRUE(settings.remove(2));
    EXPECT_THAT(wire(), ElementsAre("hdel 3\n"));
    EXPECT_EQ(list.rows[2], placeholderRow(3));
    // The slot's width is zeroed, which marks it empty like setting 5.
    EXPECT_EQ(list.slots[2].HACT, 0);
    // The entry reads back empty even though a non-empty fallback is passed.
    EXPECT_EQ(profile.readString("OUTPUTLIST", "3", "kept"), "");
}

TEST_F(OutputSettingsTest, AutosyncWithoutALockWithin15SecondsGoesBackToFreeRun)
{
    // Collects every text the lock wait shows.
    RecordingProgress wait;
    settings.setLockWaitView(&wait);
    const std::int64_t start = clock.now;
    // No reply is queued, so no lock ever comes.
    EXPECT_EQ(settings.switchToAutosync(), OutputSettings::AutosyncOutcome::noReference);
    ASSERT_GE(wait.texts.size(), 3u);
    // The last text clears the view.
    EXPECT_EQ(wait.texts.back(), "") << "the wait is over";
    wait.texts.pop_back();
    std::vector<int> seconds;
    for (const std::string& text : wait.texts) {
        // The seconds count follows the fixed prefix, and each text must be exactly lockWait of
        // that count.
        seconds.push_back(std::atoi(text.c_str() + lockWaitText.size()));
        ASSERT_EQ(text, lockWait(seconds.back()));
    }
    EXPECT_EQ(seconds.front(), 0);
    EXPECT_TRUE(std::is_sorted(seconds.begin(), seconds.end()));
    // The count starts at 0, never goes back and reaches at least 10 by the last poll.
    EXPECT_GE(seconds.back(), 10) << "the wait is shown to its last poll";
    EXPECT_EQ(app.giveUpCommand, "");
    // The fake clock moved at least 15000 ms but less than 18400 (15000 + 2 × 1200 + 1000).
    EXPECT_GE(clock.now - start, 15000);
    EXPECT_LT(clock.now - start, 15000 + 2 * 1200 + 1000);
    EXPECT_EQ(prompter.texts.back(), std::string(loadString(StringId::noReferenceSignal)));
    EXPECT_EQ(wire().front(), "host auto\n");
    // Exactly one "host free" returns the output to free run, after which the status is queried
    // once.
    EXPECT_EQ(std::count(wire().begin(), wire().end(), "host free\n"), 1);
    EXPECT_TRUE(freeRun);
    EXPECT_EQ(status.queries, 1);
}

TEST_F(OutputSettingsTest, AutosyncThatLocksReadsTheStatusItGot)
{
    // The first text answers "host auto"; two polls follow, acquiring and then locked.
    link->queue("> ");
    link->queueReply("Output: auto\r\nstatus: acquire\r\n> ");
    link->queueReply("Output: auto\r\nstatus: locked\r\n> ");
    EXPECT_EQ(settings.switchToAutosync(), OutputSettings::AutosyncOutcome::locked);
    EXPECT_FALSE(freeRun);
    EXPECT_EQ(app.giveUpCommand, "") << "a locked output is kept at exit";
    // The locked reply is handed to the status reader rather than queried again.
    ASSERT_EQ(status.replies.size(), 1u);
    EXPECT_THAT(status.replies[0], ::testing::HasSubstr("locked"));
    // Asked again, the switch reports declined; switching to free run still works and sends "host
    // free".
    EXPECT_EQ(settings.switchToAutosync(), OutputSettings::AutosyncOutcome::declined);
    EXPECT_TRUE(settings.switchToFreeRun());
    EXPECT_EQ(wire().back(), "host free\n");
    EXPECT_TRUE(freeRun);
}

TEST_F(OutputSettingsTest, PanelEndingBeforeTheLockPutsTheOutputBackToFreeRun)
{
    link->queue("> ");
    // The panel shuts down as the wait reads its next answer.
    link->atNextRead = [this] { app.shutdown(); };
    settings.switchToAutosync();
    // The output goes back to free run before echo is turned back on.
    EXPECT_THAT(wire(), ElementsAre("host auto\n", "host free\n", "echo on\n"));
}

} // namespace
} // namespace kivo::test
