// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/mirror/RecordingPages.h"
#include "tests/support/BringUpWithCores.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/StartUpQueries.h"

#include "sim/SimLink.h"

#include "core/mirror/CanvasGeometry.h"
#include "core/mirror/PanelState.h"
#include "core/panel/BringUp.h"
#include "core/screen/PresetArrangements.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A panel whose link is the simulated Quadrix, with every command it receives recorded.
class BringUpTest : public PanelFixture {
protected:
    // Puts the simulated device behind the panel's link: the device's observer records what it
    // received into received, and the forwarding link records what the panel wrote into written.
    void connect(sim::QuadrixOptions options = {})
    {
        auto simulated = std::make_unique<sim::SimLink>(std::move(options));
        simulated->device().setCommandObserver(
            [this](std::string_view bytes) { received.emplace_back(bytes); });
        simulatedLink = std::move(simulated);
        app.serialHandle = std::make_unique<ForwardingLink>(*simulatedLink, &written);
    }

    std::unique_ptr<sim::SimLink> simulatedLink;
    std::vector<std::string> written; // what the panel wrote, whether the device read it or not
    PanelState state;
    RecordingPages pages;
    PanelContext context{app, channel, state, clock, prompter, pages, progress};
    NoReopening reopener;
    // Builds the bring-up along with the parts it drives; bringUp refers into it.
    BringUpWithCores cores{context, keys, terminal, reopener};
    BringUp& bringUp = cores.bringUp;
    std::vector<std::string> received;
};

TEST_F(BringUpTest, StartUpAsksTheQueriesInOrderAndNothingElse)
{
    connect();
    // Passing true starts the bring-up with the echo query.
    bringUp.reset(true);
    std::vector<std::string> asked;
    for (const std::string& command : received)
        if (command != "\n") // continuations of paged lists
            asked.push_back(command);
    // The RGB windows among the ten, as the mirror recorded them.
    std::vector<int> rgb;
    for (int w = 1; w <= 10; ++w)
        if (state.mirror.window(w).inputType == InputType::rgb)
            rgb.push_back(w);
    EXPECT_THAT(rgb, ElementsAre(2, 5, 8, 10)) << "the RGB windows, found through mwsr";
    // The per-window queries depend on which windows are RGB, so the expected list is built from
    // them; nothing more may be asked.
    EXPECT_THAT(asked, ElementsAreArray(startUpQueries(rgb)));
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_TRUE(app.idle);
    // A good bring-up ends on the virtual screen page, idle and without prompts.
    EXPECT_EQ(pages.pages.back(), Page::virtualScreen);
}

TEST_F(BringUpTest, StartUpFillsTheMirrorFromTheDevice)
{
    connect();
    bringUp.reset(true);
    const DeviceMirror& mirror = state.mirror;
    // Values the simulated device reports by default.
    EXPECT_EQ(mirror.windowCount, 10u);
    EXPECT_DOUBLE_EQ(mirror.firmwareRevision, 3.1);
    EXPECT_EQ(mirror.outputTiming.HACT, 1024);
    EXPECT_EQ(mirror.outputTiming.VACT, 768);
    EXPECT_EQ(mirror.outputWidth, 1024);
    // Windows with a priority above 0 are on, and their count must match the mirror's.
    int on = 0;
    for (const WindowRecord& window : mirror.windows)
        on += window.priority > 0;
    EXPECT_EQ(static_cast<unsigned>(on), mirror.windowsOn);
    // 27 output settings and 50 input settings were listed.
    EXPECT_EQ(state.outputList.rows.size(), 27u);
    EXPECT_EQ(state.inputList.rows.size(), 50u);
    EXPECT_FALSE(state.outputList.slots[0].rowText.empty());
    EXPECT_EQ(cores.serialPort.deviceBaudRate(), 9600);
    EXPECT_EQ(cores.serialPort.deviceBaudIndex(), 3);
    EXPECT_TRUE(app.restoreEchoOnExit);
    EXPECT_EQ(pages.abortHint, "Hold down the Alt key and Shift key to abort.");
    // The output list was written to the profile.
    EXPECT_NE(profile.readString("OUTPUTLIST", "1"), "");
    EXPECT_TRUE(bringUp.deviceUnderstood());
}

TEST_F(BringUpTest, NoiseForAFirstAnswerStopsTheBringUpAtOnceAndSavesNothing)
{
    // What a device at another baud rate sends: bytes, never a prompt at a line start.
    for (int read = 0; read < 2000; ++read)
        link->queue(read % 2 == 0 ? std::string("\x8f\xe3~x?\x11") : std::string());
    app.portName = "/dev/ttyUSB0";
    app.serial.baudRate = 19200;
    bringUp.reset(true);
    // The bring-up stops after "echo", and nothing else is written.
    EXPECT_THAT(link->writes, ElementsAre("echo\n")) << "nothing after the first question";
    EXPECT_THAT(prompter.texts, ElementsAre("Something answers on /dev/ttyUSB0 at 19200 baud, "
                                            "but not in words: the Quadrix may be set to another "
                                            "rate"));
    EXPECT_FALSE(app.connected());
    EXPECT_EQ(pages.pages.back(), Page::serialPort);
    // Shutting down saves settings, but the rate that got noise must not be among them.
    app.shutdown();
    EXPECT_EQ(profile.readString("SERIALPORT", "baudrate"), "") << "the wrong rate is not kept";
}

TEST_F(BringUpTest, WithoutALinkThePanelWaitsOnTheSerialPortPage)
{
    // Without a link the bring-up only reports and waits on the serial port page.
    app.serialHandle.reset();
    bringUp.reset(true);
    EXPECT_THAT(pages.pages, ElementsAre(Page::serialPort));
    // The presentations are read first, with or without a link.
    EXPECT_THAT(progress.texts, ElementsAre("Establishing connection...",
                                            "No connection. Reset from Serial Port page."));
    // Window n gets priority n and is present.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(state.mirror.window(n).priority, n);
        EXPECT_TRUE(state.mirror.window(n).present);
    }
    // The windows are laid out from the top left, the front one first.
    const std::vector<Placement> topLeft =
        presetPlacements(Preset::topLeft, 10, static_cast<unsigned>(state.mirror.outputWidth),
                         static_cast<unsigned>(state.mirror.outputHeight));
    // Ten placements; window n takes placement n - 1.
    ASSERT_EQ(topLeft.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        const Rect& dest = state.mirror.window(n).destRect;
        EXPECT_EQ((Placement{dest.left, dest.top, dest.width(), dest.height()}),
                  topLeft[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_TRUE(app.idle);
}

struct UnreadAnswerCase {
    const char* query;
    const char* reply;
};

// Lets gtest name a failing case by its query.
void PrintTo(const UnreadAnswerCase& c, std::ostream* out) { *out << c.query; }

class UnreadStartUpAnswer : public BringUpTest,
                            public ::testing::WithParamInterface<UnreadAnswerCase> {};

TEST_P(UnreadStartUpAnswer, IsNamedAndSaidToLeaveStartValues)
{
    sim::QuadrixOptions options;
    // The simulated device answers that query with the fixed reply instead of its own.
    options.fixedReplies.add(GetParam().query, GetParam().reply);
    connect(std::move(options));
    bringUp.reset(true);
    // Only that query is listed, and the last prompt names it.
    EXPECT_THAT(bringUp.unreadQueries(), ElementsAre(GetParam().query));
    ASSERT_FALSE(prompter.texts.empty());
    EXPECT_THAT(prompter.texts.back(),
                HasSubstr("answer to \"" + std::string(GetParam().query) + "\" could not be read"));
}

// Error lines, and answers in an unreadable form such as a short window-size row or a word for the
// rate.
INSTANTIATE_TEST_SUITE_P(Queries, UnreadStartUpAnswer,
                         ::testing::Values(UnreadAnswerCase{"host", "Error: busy\r\n"},
                                           UnreadAnswerCase{"hlist 1 27", "Error: list busy\r\n"},
                                           UnreadAnswerCase{"priority all", "Error: busy\r\n"},
                                           UnreadAnswerCase{"win all", "Error: busy\r\n"},
                                           UnreadAnswerCase{"wsr 3", "3 0 0\r\n"},
                                           UnreadAnswerCase{"baud", "Baud rate: fast\r\n"}),
                         [](const auto& info) {
                             // Test names may not hold spaces, so "hlist 1 27" becomes hlist_1_27.
                             std::string name = info.param.query;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(BringUpTest, WindowsTheDeviceLacksAreNotUnreadAnswers)
{
    sim::QuadrixOptions options;
    // With four windows, missing answers for windows 5 to 10 are not listed as unread, and no
    // prompt appears.
    options.windowCount = 4;
    connect(std::move(options));
    bringUp.reset(true);
    EXPECT_THAT(bringUp.unreadQueries(), IsEmpty());
    EXPECT_THAT(prompter.texts, IsEmpty());
}

TEST_F(BringUpTest, DeviceThatPagesForEverIsToldOnceAndNotFollowedAfterwards)
{
    sim::QuadrixOptions options;
    // The device pages without end from its first paged answer.
    options.endlessPagingAfter = 0;
    connect(std::move(options));
    app.portName = "/dev/ttyUSB0";
    bringUp.reset(true);
    // One prompt names the port.
    EXPECT_THAT(prompter.texts, ElementsAre(HasSubstr("on /dev/ttyUSB0 kept paging")));
    // Continuations are counted over the whole bring-up and stay within one answer's limit, so
    // later endless answers are not followed.
    const auto continuations = std::count(received.begin(), received.end(), "\n");
    EXPECT_LE(continuations, CommandChannel::maxContinuations)
        << "only the first endless answer is followed";
}

TEST_F(BringUpTest, ResetWithoutEchoQueryAsksForTheWindowTypes)
{
    sim::QuadrixOptions options;
    options.windowCount = 4;
    connect(std::move(options));
    // Passing false skips the echo query, and the window types come from "id".
    bringUp.reset(false);
    EXPECT_THAT(received, ::testing::Contains("id\n"));
    EXPECT_EQ(state.mirror.windowCount, 4u);
    EXPECT_FALSE(state.mirror.window(5).present);
}

// The column heading the device prints before its timing line; tests put status lines before it.
const std::string hostHeader =
    "                       HFP HS  HBP HACT VFP VS VBP VACT HFREQ SYNC HPOL VPOL IL\r\n";

struct OutputSizeCase {
    const char* name;
    std::string status;
    int hact;
    std::vector<std::string> messages;
};

class OutputSize : public BringUpTest, public ::testing::WithParamInterface<OutputSizeCase> {};

TEST_P(OutputSize, OutOfRangeIsToldWhileLockedAndKeptAsRead)
{
    // A status line, the heading and a timing line carrying the case's HACT.
    link->queue(GetParam().status + hostHeader + "Output timing:         24  136 160 " +
                std::to_string(GetParam().hact) + " 3   6  29  768  48363 3    0    0    0\r\n");
    bringUp.queryOutputStatus();
    // Only "host" is sent; HACT and the width keep the value read, even when it is out of range.
    EXPECT_THAT(wire(), ElementsAre("host\n"));
    EXPECT_EQ(state.mirror.outputTiming.HACT, GetParam().hact);
    EXPECT_EQ(state.mirror.outputWidth, GetParam().hact);
    EXPECT_EQ(prompter.texts, GetParam().messages);
}

// An in-range width gives no message; 100 is below 200 and is reported when the reply has no
// status line, but not while the output is acquiring.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputSize,
    ::testing::Values(
        OutputSizeCase{"inRange", "", 1024, {}},
        OutputSizeCase{
            "narrowLocked",
            "",
            100,
            {"Bad HACT output value: 100. The range for horizontal active values is 200 to 2048."}},
        OutputSizeCase{"narrowAcquiring", "Output status: acquire\r\n", 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BringUpTest, OutputTimingStaysAsItWasWhenTheHostQueryIsNotAnswered)
{
    // Set beforehand so an unread answer can be seen to change nothing.
    state.mirror.outputFreeRun = true;
    state.mirror.outputTiming.HACT = 800;
    // No answer at all, and a refusal.
    for (const std::string& reply : {std::string(), std::string("Error: busy\r\n> ")}) {
        link->queueReply(reply);
        bringUp.queryOutputStatus();
        EXPECT_TRUE(state.mirror.outputFreeRun);
        EXPECT_EQ(state.mirror.outputTiming.HACT, 800);
        EXPECT_EQ(state.mirror.outputTiming.locked, 0);
    }
}

TEST_F(BringUpTest, HostReplyKeepsDivisorsNonZeroButTheOutputSizeAsRead)
{
    link->queue(
        "Output mode: free-run\r\n" + hostHeader +
        "Output timing:         24  136 160 1024 3   6  29  0    0     3    0    0    0\r\n");
    bringUp.queryOutputStatus();
    // Both are stored as 1, which keeps them non-zero as divisors, while outputHeight stays 0 as
    // read; one prompt reports VACT 0 as out of range.
    EXPECT_EQ(state.mirror.outputTiming.VACT, 1);
    EXPECT_EQ(state.mirror.outputTiming.HFREQ, 1);
    EXPECT_EQ(state.mirror.outputHeight, 0);
    EXPECT_TRUE(state.mirror.outputFreeRun);
    EXPECT_EQ(prompter.texts.size(), 1u); // VACT 0 is out of range
}

// The canvas pictures the device's windows at the output's size: when a recalled setting
// changes the size, the rectangles are read again, so the canvas shows what the device holds.
TEST_F(BringUpTest, AnOutputOfAnotherSizeReadsTheWindowRectanglesAgain)
{
    connect();
    bringUp.reset(true);
    // bringUp is passed as the status reader, so a recall's status query goes through the
    // bring-up, which then asks for the rectangles again when the size changed.
    OutputSettings settings({channel, prompter, clock, bringUp}, state.outputList,
                            bringUp.listCache(), state.mirror.outputTiming,
                            state.mirror.outputFreeRun);
    // Position of the first listed setting with that size; it throws so a missing size fails the
    // test instead of recalling a wrong slot.
    const auto settingOfSize = [&](int width, int height) {
        for (int position = 0; position < state.outputList.count; ++position) {
            const TimingRecord& slot =
                state.outputList.slots.at(static_cast<std::size_t>(position));
            if (slot.HACT == width && slot.VACT == height && !slot.rowText.empty())
                return position;
        }
        throw std::runtime_error("no setting of that size");
    };
    // Only the window rectangle queries, in the order received.
    const auto rectangleQueries = [&] {
        std::vector<std::string> asked;
        for (const std::string& command : received)
            if (command.starts_with("wdr"))
                asked.push_back(command);
        return asked;
    };
    std::vector<std::string> allWindows;
    for (int number = 1; number <= 10; ++number)
        allWindows.push_back("wdr " + std::to_string(number) + "\n");

    received.clear();
    // 1024 × 768 is the size already in use, so no rectangle is asked.
    ASSERT_TRUE(settings.recall(settingOfSize(1024, 768)));
    EXPECT_THAT(rectangleQueries(), IsEmpty()) << "the size did not change";

    received.clear();
    // 800 × 600 changes the size: all ten rectangles are asked again in order.
    ASSERT_TRUE(settings.recall(settingOfSize(800, 600)));
    EXPECT_THAT(rectangleQueries(), ElementsAreArray(allWindows));
    const WindowRecord& fifth = state.mirror.window(5);
    // The fifth window's view rectangle is mapped at the new size.
    EXPECT_EQ(fifth.destRect, (Rect{0, 256, 256, 512}));
    EXPECT_EQ(fifth.viewRect, mapOutputToView(fifth.destRect, 800, 600));
}

TEST_F(BringUpTest, AltShiftDuringTheBringUpShutsDownInOrder)
{
    connect();
    // Holding Alt and Shift aborts the bring-up.
    keys.shift = keys.alt = true;
    // The end comes as ProcessEnded with exit code 0 and no prompt, and "echo on" is written right
    // after the first "echo".
    EXPECT_THROW(bringUp.reset(true), ProcessEnded);
    EXPECT_THAT(processExit.codes, ElementsAre(0));
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_THAT(written, ElementsAre("echo\n", "echo on\n"));
    // Reread from disk, the rate is saved, unlike after noise.
    const Profile reread(dir.file("Kivo.ini"));
    EXPECT_EQ(reread.readString("SERIALPORT", "baudrate"), "9600");
}

TEST_F(BringUpTest, DeviceFallingSilentEndsTheProgramWithTheLostLinkMessage)
{
    sim::QuadrixOptions options;
    // The device falls silent part way through the bring-up.
    options.silentAfter = 4;
    connect(std::move(options));
    EXPECT_THROW(bringUp.reset(true), ProcessEnded);
    // The end is exit code 1, with the lost-link message last and echo restored.
    EXPECT_THAT(processExit.codes, ElementsAre(1));
    // The list that went unanswered says so first; the fifth silent read ends the program.
    ASSERT_FALSE(prompter.texts.empty());
    EXPECT_EQ(prompter.texts.back(), std::string(loadString(StringId::lostLink)));
    EXPECT_EQ(written.back(), "echo on\n");
    // The profile written on the way out reads back without error.
    const Profile reread(dir.file("Kivo.ini"));
    EXPECT_EQ(reread.loadError(), "");
    EXPECT_EQ(reread.readString("SERIALPORT", "stopbits"), "0");
}

} // namespace
} // namespace kivo::test
