// SPDX-License-Identifier: GPL-3.0-or-later
// A lost line is closed and tried again after growing pauses, in manual time, and the device
// is brought up again once it answers; without the rejoin the program ends as before.
#include "tests/support/PanelFixture.h"

#include "core/app/PanelReset.h"
#include "core/app/Strings.h"
#include "core/link/PortReopener.h"
#include "core/panel/LineRejoin.h"

#include <gmock/gmock.h>

#include <functional>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Drives LineRejoin in a PanelFixture whose clock only moves when the test moves it. DevicePort
// stands in for reopening: it records when each try happened and connects to `device` when one is
// set. RecordingReset records each bring-up and marks the app idle. The fixture sets the rejoin as
// the channel's line-loss handler. loseLine and runFor call watch(), whose return value is how
// long to wait before calling it again. The tests check the pause schedule, the disabled path that
// ends the process, and the texts sent to progress, the terminal, the status line and the trace.
constexpr int watchMs = 1000;

// A port that opens onto `device` while there is one, and says when it was tried.
class DevicePort final : public PortReopener {
public:
    DevicePort(PanelApp& app, Clock& clock) : app_(app), clock_(clock) {}

    // Closes the current link first, so every try starts from a closed line even when no device is
    // there. The "Connection refused" text reaches the progress text after the pause.
    bool reopenPort(std::string& error) override
    {
        triedAt.push_back(clock_.nowMs());
        app_.closeLink();
        if (!device) {
            error = "Connection refused";
            return false;
        }
        // The app's handle owns a ForwardingLink to the device, so each successful try gets a
        // fresh link to the same ScriptedLink.
        app_.serialHandle = std::make_unique<ForwardingLink>(*device);
        return true;
    }

    // Null means nothing answers; tests set it to restarted or silent to let a later try reach a
    // device.
    ScriptedLink* device = nullptr;
    // Clock time of each try in ms; tests subtract the time of loss from it.
    std::vector<std::int64_t> triedAt;

private:
    PanelApp& app_;
    Clock& clock_;
};

class RecordingReset final : public PanelReset {
public:
    explicit RecordingReset(PanelApp& app) : app_(app) {}
    // duringReset runs before the app is marked idle, so a test can lose the line again in the
    // middle of the bring-up.
    void reset(bool echoQuery) override
    {
        echoQueries.push_back(echoQuery);
        if (duringReset)
            duringReset();
        app_.idle = true;
    }
    void noConnection() override {}
    bool deviceUnderstood() const override { return true; }

    std::vector<bool> echoQueries;
    std::function<void()> duringReset;

private:
    PanelApp& app_;
};

class LineRejoinTest : public PanelFixture {
protected:
    LineRejoinTest()
    {
        // The channel reports a lost line to the rejoin, which is enabled, on an idle panel with a
        // link up.
        channel.setTerminal(&terminal);
        channel.setLineLossHandler(&rejoin);
        rejoin.setEnabled(true);
        app.idle = true;
        app.linkEstablished = true;
        app.portName = "tcp:127.0.0.1:5555";
        // restarted answers writes, so a try that reaches it counts as answered, unlike the silent
        // device that gets no such script.
        restarted.answerWrites("Echo is off\r\n> ");
    }

    // The far end hangs up and the watch notices.
    void loseLine()
    {
        link->hungUp = true;
        // Only a call to watch notices the hang-up; setting the flag alone changes nothing.
        rejoin.watch(watchMs);
    }

    // Lets manual time pass as a front end's timer would, watching whenever asked to.
    void runFor(std::int64_t ms)
    {
        // Each watch() result advances the clock, as a timer would. Example: right after a loss
        // watch returns 1000, so the clock moves 1000 ms and the next call makes the first try.
        const std::int64_t end = clock.now + ms;
        while (clock.now < end)
            clock.now += rejoin.watch(watchMs);
    }

    DevicePort port{app, clock};
    RecordingReset reset{app};
    ScriptedLink restarted;
    // Declared after port, reset and restarted, which it holds by reference.
    LineRejoin rejoin{{app, channel, port, reset, clock, terminal}, progress};
};

TEST(LineRejoinPauses, DoubleFromOneSecondUpToThirty)
{
    // Traced: try n waits 1000 times 2 to the power n minus 1, capped at 30000. Try 5 gives 16000,
    // and try 6 would give 32000, so it is capped to 30000. Try 0 gives the same 1000 as try 1.
    const std::vector<std::pair<int, int>> cases{{0, 1000},  {1, 1000},  {2, 2000},
                                                 {3, 4000},  {4, 8000},  {5, 16000},
                                                 {6, 30000}, {7, 30000}, {1000, 30000}};
    for (const auto& [tryNumber, pauseMs] : cases)
        EXPECT_EQ(LineRejoin::pauseBeforeTryMs(tryNumber), pauseMs) << "try " << tryNumber;
}

TEST_F(LineRejoinTest, OffALostLineEndsTheProgramAsBeforeAndTheStatusLineSaysWhen)
{
    RecordingProgress statusLine;
    rejoin.setStatusLine(statusLine);
    rejoin.setEnabled(false);
    link->hungUp = true;
    // Disabled, watch records exit code 1, shows the lostLink text and throws ProcessEnded out of
    // the call.
    EXPECT_THROW(rejoin.watch(watchMs), ProcessEnded);
    EXPECT_THAT(processExit.codes, ElementsAre(1));
    EXPECT_THAT(prompter.texts, ElementsAre(std::string(loadString(StringId::lostLink))));
    EXPECT_THAT(statusLine.texts, ElementsAre(MatchesRegex("Line lost at [0-9:]{8}")));
}

TEST_F(LineRejoinTest, LineThatIsThereIsOnlyWatched)
{
    // On a live line, watch asks to be called again after the full period it was given.
    EXPECT_EQ(rejoin.watch(watchMs), watchMs);
    EXPECT_FALSE(rejoin.waiting());
    EXPECT_TRUE(app.connected());
    EXPECT_THAT(progress.texts, IsEmpty());
}

// However the line goes, the panel stays, closes it without a word and says when it went.
TEST_F(LineRejoinTest, EveryKindOfLossClosesTheLineAndWaitsInsteadOfEnding)
{
    const std::vector<std::pair<std::string, std::function<void()>>> losses{
        {"hang-up while idle", [this] { loseLine(); }},
        {"device silent in an exchange",
         [this] {
             // No reply is scripted, so each read goes unanswered; five of them count as a lost
             // line.
             for (int read = 0; read < 5; ++read)
                 channel.readReply();
         }},
        {"write that fails",
         [this] {
             link->failWrites(true);
             for (int write = 0; write < 5; ++write)
                 channel.sendCommand("wsr 3");
         }},
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        // Each case starts on a fresh connection, because the case before it left the line closed.
        app.serialHandle = std::make_unique<ForwardingLink>(scriptedLink);
        app.linkEstablished = true;
        link->failWrites(false);
        progress.texts.clear();
        terminal.setText({});
        lose();
        EXPECT_TRUE(rejoin.waiting());
        EXPECT_FALSE(app.connected());
        EXPECT_THAT(processExit.codes, IsEmpty());
        EXPECT_THAT(prompter.texts, IsEmpty());
        EXPECT_THAT(progress.texts.back(), MatchesRegex("Line lost at [0-9:]{8}; trying again "
                                                        "in 1 s"));
        EXPECT_THAT(terminal.text(), HasSubstr("Line lost at "));
        // sendCommand reports 0 bytes sent while the line is lost.
        EXPECT_EQ(channel.sendCommand("wsr 3"), 0u) << "nothing goes out on a lost line";
    }
}

TEST_F(LineRejoinTest, TriesFollowTheGrowingPausesWithoutRealTime)
{
    loseLine();
    const std::int64_t lost = clock.now;
    runFor(100'000);
    std::vector<std::int64_t> after;
    for (const std::int64_t at : port.triedAt)
        after.push_back(at - lost);
    // Traced from the loss: 1000, then pauses of 2000, 4000, 8000, 16000, 30000 and 30000 give
    // 3000, 7000, 15000, 31000, 61000 and 91000. The next try would come at 121000, past the
    // 100000 run.
    EXPECT_THAT(after, ElementsAre(1000, 3000, 7000, 15000, 31000, 61000, 91000));
    EXPECT_THAT(progress.texts.back(), HasSubstr("trying again in 30 s (Connection refused)"));
    EXPECT_THAT(reset.echoQueries, IsEmpty());
}

TEST_F(LineRejoinTest, PortThatOpensOnASilentDeviceCountsAsAFailedTry)
{
    ScriptedLink silent;
    port.device = &silent;
    loseLine();
    // 3500 ms covers tries at 1000 and 3000. Both open onto a device that never answers, so the
    // third pause is 4 s.
    runFor(3500);
    EXPECT_EQ(port.triedAt.size(), 2u);
    EXPECT_FALSE(app.connected()) << "closed again after each try";
    EXPECT_THAT(reset.echoQueries, IsEmpty());
    EXPECT_THAT(progress.texts.back(), HasSubstr("trying again in 4 s (Nothing answered on"));
}

TEST_F(LineRejoinTest, DeviceThatAnswersIsBroughtUpAgainAndTheGapShows)
{
    std::string error;
    ASSERT_TRUE(app.trace.start(dir.file("trace.txt").string(), error)) << error;
    loseLine();
    // The try at 1000 finds no device. Once the device is set, the try at 3000 falls within the
    // next 2000 ms and succeeds.
    runFor(2500);
    port.device = &restarted;
    runFor(2000);
    EXPECT_EQ(port.triedAt.size(), 2u);
    EXPECT_FALSE(rejoin.waiting());
    EXPECT_TRUE(app.connected());
    EXPECT_THAT(reset.echoQueries, ElementsAre(false)) << "the echo of the first start-up stays";
    EXPECT_THAT(progress.texts.back(), MatchesRegex("Line rejoined at [0-9:]{8}"));
    EXPECT_THAT(terminal.text(), MatchesRegex("(.|\r|\n)*Line lost at (.|\r|\n)*Line rejoined "
                                              "at (.|\r|\n)*"));
    EXPECT_THAT(dir.read("trace.txt"), MatchesRegex("[0-9.]+ # Line lost at [0-9:]{8}\n"
                                                    "[0-9.]+ # Line rejoined at [0-9:]{8}\n"));
    // Once rejoined, another minute brings no more tries.
    runFor(60'000);
    EXPECT_EQ(port.triedAt.size(), 2u) << "a line that is there again is only watched";
}

TEST_F(LineRejoinTest, LineLostAgainInTheBringUpIsTriedAgainLater)
{
    loseLine();
    port.device = &restarted;
    // takeLostLine inside the reset loses the line during the bring-up, so the try at 1000 fails
    // as a whole and the next pause is the 2 s of try 2.
    reset.duringReset = [this] { rejoin.takeLostLine(); };
    runFor(1500);
    EXPECT_THAT(reset.echoQueries, ElementsAre(false));
    EXPECT_TRUE(rejoin.waiting());
    EXPECT_FALSE(app.connected());
    EXPECT_THAT(progress.texts.back(), HasSubstr("trying again in 2 s"));
}

TEST_F(LineRejoinTest, PortOpenedByTheOperatorEndsTheWait)
{
    loseLine();
    // The operator's own open puts a live handle in place before the first try; the next watch
    // sees it and ends the wait.
    app.serialHandle = std::make_unique<ForwardingLink>(restarted);
    rejoin.watch(watchMs);
    EXPECT_FALSE(rejoin.waiting());
    runFor(10'000);
    EXPECT_THAT(port.triedAt, IsEmpty());
}

} // namespace
} // namespace kivo::test
