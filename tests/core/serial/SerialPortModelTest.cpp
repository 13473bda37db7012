// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/BringUpWithCores.h"
#include "tests/support/PanelFixture.h"

#include "sim/LineNoise.h"
#include "sim/SimLink.h"

#include "core/app/PanelPages.h"
#include "core/link/PortReopener.h"
#include "core/mirror/PanelState.h"
#include "core/panel/BringUp.h"
#include "core/serial/SerialPortModel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace kivo::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Outcome = FactoryResetMonitor::Outcome;

TEST(RestartSigns, ThePromptCountsBeforeTheBanner)
{
    // The third reply holds both the device name and a (y/n) question and is expected to be a
    // prompt, so the prompt wins when both appear; the lowercase name and the uppercase (Y/N) are
    // expected to give none, so neither match ignores case.
    const std::vector<std::pair<std::string, RestartSign>> cases{
        {"Restore factory defaults? All user settings will be erased. (y/n) ", RestartSign::prompt},
        {"Halvex Quadrix video windowing processor, firmware 3.1\r\n> ", RestartSign::banner},
        {"Halvex Quadrix\r\nRestore? (y/n) ", RestartSign::prompt},
        {"halvex quadrix\r\n> ", RestartSign::none},
        {"Restoring... (Y/N)", RestartSign::none},
        {"", RestartSign::none},
        {"\xff\xfe garbage at the wrong rate", RestartSign::none},
    };
    // Streams the reply so a failure names its case.
    for (const auto& [reply, sign] : cases)
        EXPECT_EQ(findRestartSign(reply), sign) << reply;
}

TEST(SerialPortLayouts, OnlyAConnectedPanelChangesTheDevice)
{
    // A default layout has the same flags as an unconnected one and differs only in its device
    // title; only the connected layout sets the first and third flags and clears the second.
    EXPECT_EQ(SerialPortLayout{},
              (SerialPortLayout{false, true, false, StringId::deviceParametersAtCreationTitle,
                                StringId::localParametersChangeableTitle}));
    EXPECT_EQ(SerialPortLayout::forConnection(true),
              (SerialPortLayout{true, false, true, StringId::deviceParametersTitle,
                                StringId::localParametersFixedTitle}));
    EXPECT_EQ(SerialPortLayout::forConnection(false),
              (SerialPortLayout{false, true, false, StringId::deviceParametersUnavailableTitle,
                                StringId::localParametersChangeableTitle}));
}

// Notes the pages the bring-up shows.
class PagesForSerialPort final : public PanelPages {
public:
    // Records every page in order, so a test can check which pages the bring-up put up.
    void showPage(Page page) override { shown.push_back(page); }

    std::vector<Page> shown;
};

// Opens the port again, or fails to, and notes where and how fast. Behind it is the scripted
// link for as many openings as asked, then a simulated Quadrix at the rate the last one ran at,
// as a device that kept its rate across the reopening.
class FakeReopener final : public PortReopener {
public:
    // lastDevice_ starts as the fixture's own simulated device, so the first simulated reopening
    // takes that device's rate.
    FakeReopener(PanelApp& app, std::vector<std::string>& written, sim::SimLink& first)
        : app_(app), written_(written), lastDevice_(&first)
    {
    }
    bool reopenPort(std::string& error) override
    {
        // The old link is closed before anything else, so even a failed reopening leaves the panel
        // without a link.
        app_.closeLink();
        // Recorded before the failure check, so a port that does not open still shows in opened
        // and rates(), as with the single 115200 of a failed search.
        opened.emplace_back(app_.portName, app_.serial.baudRate);
        if (!opens) {
            // The text the page is expected to pass on unchanged as its port problem.
            error = "Cannot open serial port " + app_.portName + ": no such device.";
            return false;
        }
        // Scripted openings are used up first; only after them does a simulated Quadrix answer.
        if (scriptedOpenings > 0) {
            --scriptedOpenings;
            app_.serialHandle = std::make_unique<ForwardingLink>(*script, &written_);
            return true;
        }
        // The new device starts at the rate the previous device last reported, so a device told
        // "baud 115200" is found at 115200 after the reopening, while a device never told stays at
        // 9600.
        device = std::make_unique<sim::SimLink>(
            sim::QuadrixOptions{.baud = lastDevice_->device().state().baud});
        // Replacing device destroys the one before it, and later reopenings copy this one's rate.
        lastDevice_ = device.get();
        app_.serialHandle = std::make_unique<ForwardingLink>(*device, &written_);
        return true;
    }
    // The rates the port was opened at, in order.
    std::vector<unsigned> rates() const
    {
        // Drops the port names, keeping the rates in the order of opened.
        std::vector<unsigned> rates;
        for (const auto& [port, rate] : opened)
            rates.push_back(rate);
        return rates;
    }

    // The next openings reopenings forward to link; any after them fall back to a simulated
    // device.
    void scriptOpenings(ScriptedLink& link, int openings)
    {
        script = &link;
        scriptedOpenings = openings;
    }

    // When false, every reopening fails with a no-such-device error naming the port.
    bool opens = true;
    ScriptedLink* script = nullptr;
    int scriptedOpenings = 0;
    // Port name and rate of each reopening, failed ones included.
    std::vector<std::pair<std::string, unsigned>> opened;
    std::unique_ptr<sim::SimLink> device;

private:
    PanelApp& app_;
    // Shared with the fixture, so the lines sent on every link the reopener makes land in one
    // list.
    std::vector<std::string>& written_;
    sim::SimLink* lastDevice_;
};

// The page of a panel connected on "/dev/ttyUSB0" to a simulated Quadrix that has come up.
class SerialPortPageTest : public PanelFixture {
protected:
    SerialPortPageTest()
    {
        app.portName = "/dev/ttyUSB0";
        app.serialHandle = std::make_unique<ForwardingLink>(device, &written);
        // Brings the panel up on the simulated device before each test; written and pages are then
        // emptied so each test sees only what it causes.
        bringUp.reset(true);
        written.clear();
        pages.shown.clear();
    }

    // True when any written line equals line exactly, newline included.
    bool sent(const std::string& line) const
    {
        return std::find(written.begin(), written.end(), line) != written.end();
    }
    // From now on the panel's link is the scripted one.
    void talkToScript() { app.serialHandle = std::make_unique<ForwardingLink>(*link, &written); }

    sim::SimLink device;
    std::vector<std::string> written;
    PanelState state;
    PagesForSerialPort pages;
    // Members are built in declaration order, so device, written, state and pages exist before
    // context and the reopener take them, and cores is built after both.
    PanelContext context{app, channel, state, clock, prompter, pages, progress};
    FakeReopener reopener{app, written, device};
    // The page's core is the one the bring-up fills, as in a session.
    BringUpWithCores cores{context, keys, terminal, reopener};
    BringUp& bringUp = cores.bringUp;
    SerialPortModel& page = cores.serialPort;
};

TEST_F(SerialPortPageTest, TheBringUpShowsTheDeviceOnTheConnectedLayout)
{
    EXPECT_EQ(page.layout(), SerialPortLayout::forConnection(true));
    EXPECT_EQ(page.deviceBaudRate(), 9600);
    // Index 3 is 9600 in the ascending list 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200;
    // the other tests bear it out, with 19200 at 4, 38400 at 5, 57600 at 6 and 115200 at 7.
    EXPECT_EQ(page.deviceBaudIndex(), 3);
    EXPECT_EQ(page.localBaudIndex(), 3);
    EXPECT_EQ(page.portInUse(), "/dev/ttyUSB0");
}

TEST_F(SerialPortPageTest, TheDeviceRateInUseAsksAndSendsNothing)
{
    EXPECT_EQ(page.changeDeviceBaud(9600), DeviceBaudChange::sameRate);
    // 14400 lies between 9600 and 19200 and is none of the eight rates, so it is expected as
    // notOffered before any question is asked.
    EXPECT_EQ(page.changeDeviceBaud(14400), DeviceBaudChange::notOffered);
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_THAT(written, IsEmpty());
    EXPECT_TRUE(app.connected());
}

TEST_F(SerialPortPageTest, NoToTheBaudQuestionLeavesDeviceAndPageAsTheyWere)
{
    // One queued answer, used by the single question the change asks.
    prompter.answers = {Prompter::Answer::no};
    EXPECT_EQ(page.changeDeviceBaud(115200), DeviceBaudChange::declined);
    EXPECT_THAT(prompter.texts, ElementsAre(HasSubstr("Changing the baudrate setting")));
    EXPECT_THAT(written, IsEmpty());
    EXPECT_EQ(page.deviceBaudIndex(), 3);
    EXPECT_EQ(page.localBaudIndex(), 3);
    EXPECT_EQ(app.serial.baudRate, 9600u);
    EXPECT_TRUE(app.connected());
}

TEST_F(SerialPortPageTest, YesToTheBaudQuestionSendsTheRateAndFollowsIt)
{
    EXPECT_EQ(page.changeDeviceBaud(115200), DeviceBaudChange::reconnected);
    ASSERT_FALSE(written.empty());
    // The rate command goes out first, before anything the repeated bring-up sends.
    EXPECT_EQ(written.front(), "baud 115200\n");
    // One reopening, on the same port at the new rate; the simulated device behind it runs at
    // 115200 because it copies the rate of the device that took the command.
    EXPECT_THAT(reopener.opened,
                ElementsAre(std::pair<std::string, unsigned>{"/dev/ttyUSB0", 115200}));
    EXPECT_EQ(page.localBaudIndex(), 7);
    EXPECT_EQ(app.serial.baudRate, 115200u);
    EXPECT_TRUE(app.connected());
    EXPECT_EQ(page.layout(), SerialPortLayout::forConnection(true)) << "the bring-up ran again";
    EXPECT_TRUE(sent("id\n")) << "a reset from the page asks the device for its id";
    EXPECT_EQ(profile.readString("SERIALPORT", "baudrate"), "115200")
        << "kept as soon as the device answers at it, not at exit";
}

// One way the device fails to take a rate change: the answers it gives and what the page is
// expected to do.
struct UntakenBaudCase {
    const char* name;
    std::string answerToChange;  // what the device answers "baud 115200" with
    std::string answerAtNewRate; // what the port opened at 115200 hears to "baud"
    DeviceBaudChange outcome;
    // Text expected in the second message, after the question.
    std::string told;
    // Rates of the reopenings in order; empty when the device refuses and the port is never
    // reopened.
    std::vector<unsigned> openedAt;
};

// Lets gtest name a failing case by its name rather than by its bytes.
void PrintTo(const UntakenBaudCase& c, std::ostream* out) { *out << c.name; }

class UntakenBaudChange : public SerialPortPageTest,
                          public ::testing::WithParamInterface<UntakenBaudCase> {};

TEST_P(UntakenBaudChange, IsFailedAndTheOldRateStaysSaved)
{
    // Saved beforehand, so the last check shows the failed change never overwrote it, neither at
    // once nor at shutdown.
    profile.writeString("SERIALPORT", "baudrate", "9600");
    talkToScript();
    // One scripted opening: the reopening at 115200 hears answerAtNewRate from the script, and the
    // reopening back at 9600 gets a simulated device copying the fixture's own, which was never
    // told a new rate and so runs at 9600.
    reopener.scriptOpenings(*link, 1);
    // The script answers in order: the first reply goes to "baud 115200" on the old link, the
    // second to "baud" at the new rate.
    link->queueReply(GetParam().answerToChange);
    link->queueReply(GetParam().answerAtNewRate);
    EXPECT_EQ(page.changeDeviceBaud(115200), GetParam().outcome);
    EXPECT_THAT(prompter.texts,
                ElementsAre(HasSubstr("Changing the baudrate"), HasSubstr(GetParam().told)));
    EXPECT_EQ(reopener.rates(), GetParam().openedAt) << "back to the old rate when not taken";
    EXPECT_EQ(app.serial.baudRate, 9600u);
    EXPECT_EQ(page.localBaudIndex(), 3);
    EXPECT_EQ(page.deviceBaudRate(), 9600);
    EXPECT_TRUE(app.connected()) << "on the device at the old rate";
    // Shutting down must not save the unconfirmed rate either.
    app.shutdown();
    EXPECT_EQ(profile.readString("SERIALPORT", "baudrate"), "9600");
}

// Four cases: an error reply, refused with no reopening; a prompt, then at 115200 a report of the
// old rate; the same report garbled by sim::garbled; and silence at both steps. The last three
// reopen at 115200 and then back at 9600.
INSTANTIATE_TEST_SUITE_P(
    Cases, UntakenBaudChange,
    ::testing::Values(
        UntakenBaudCase{"refused",
                        "Error: rate not supported\r\n> ",
                        "",
                        DeviceBaudChange::refused,
                        "The Quadrix refused 115200 baud: Error: rate not supported",
                        {}},
        UntakenBaudCase{"oldRateReported",
                        "> ",
                        "Baud rate: 9600\r\n> ",
                        DeviceBaudChange::notFollowed,
                        "The Quadrix did not move to 115200 baud: asked for its rate, it "
                        "answered \"Baud rate: 9600\". The panel stays at 9600 baud.",
                        {115200, 9600}},
        UntakenBaudCase{"noiseAtTheNewRate",
                        "> ",
                        sim::garbled("Baud rate: 9600\r\n> "),
                        DeviceBaudChange::notFollowed,
                        "Something answers on /dev/ttyUSB0 at 115200 baud, but not in words",
                        {115200, 9600}},
        UntakenBaudCase{"silentAtTheNewRate",
                        "",
                        "",
                        DeviceBaudChange::notFollowed,
                        "Nothing answered on /dev/ttyUSB0 at 115200 baud",
                        {115200, 9600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialPortPageTest, ARateTheIniFileCannotKeepIsToldWithTheDevicesRate)
{
    profile.writeString("SERIALPORT", "baudrate", "9600");
    // Leaves the ini file readable but not writable, so saving the rate fails after the device has
    // taken it.
    std::filesystem::permissions(profile.path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(page.changeDeviceBaud(115200), DeviceBaudChange::rateNotSaved);
    // The first message is the question; the second tells the new rate and how to start the panel
    // at it.
    ASSERT_GE(prompter.texts.size(), 2u);
    EXPECT_THAT(prompter.texts[1],
                AllOf(HasSubstr("The Quadrix now runs at 115200 baud, but the ini file could not "
                                "keep that rate"),
                      HasSubstr(profile.path().string()), HasSubstr("read-only"),
                      HasSubstr("Start the panel at 115200 baud")));
    EXPECT_TRUE(app.connected()) << "the panel follows the device all the same";
}

TEST_F(SerialPortPageTest, APortThatDoesNotReopenLeavesThePanelWaitingWithTheCause)
{
    // Every reopening fails, so the panel loses its link and cannot get it back.
    reopener.opens = false;
    EXPECT_EQ(page.changeDeviceBaud(57600), DeviceBaudChange::notReconnected);
    EXPECT_FALSE(app.connected());
    EXPECT_EQ(page.layout(), SerialPortLayout::forConnection(false));
    // Only the serial port page is put up, where the reset button is.
    EXPECT_THAT(pages.shown, ElementsAre(Page::serialPort));
    EXPECT_EQ(progress.texts.back(), "No connection. Reset from Serial Port page.");
    EXPECT_EQ(page.portProblem(), "Cannot open serial port /dev/ttyUSB0: no such device.");
    EXPECT_EQ(page.portInUse(), "") << "a port that failed to open is not in use";
    // The local buttons show the rate the port opens at next.
    EXPECT_EQ(page.localBaudIndex(), 6);
    EXPECT_EQ(app.serial.baudRate, 57600u);
}

TEST_F(SerialPortPageTest, TheFrontPanelButtonTogglesAndItsCaptionIsTheState)
{
    // The first caption offers to disable, so the front panel starts enabled and the first toggle
    // locks it.
    const StringId first = page.frontPanelCaption();
    EXPECT_EQ(loadString(first), "Disable Quadrix Front &Panel");
    page.toggleFrontPanel();
    EXPECT_EQ(loadString(page.frontPanelCaption()), "Enable Quadrix Front &Panel");
    page.toggleFrontPanel();
    EXPECT_EQ(page.frontPanelCaption(), first);
    EXPECT_THAT(written, ElementsAre("frontpanel off\n", "frontpanel on\n"));
}

TEST_F(SerialPortPageTest, AFrontPanelChangeNotTakenLeavesTheCaptionAndSaysSo)
{
    talkToScript();
    const StringId first = page.frontPanelCaption();
    // Three replies the change must not count as taken: an error, bytes that are not text, and a
    // reply cut short after one word.
    for (const char* answer : {"Error: busy\r\n> ", "\xd3\xa1\x9c", "Front"}) {
        link->queueReply(answer);
        EXPECT_FALSE(page.toggleFrontPanel()) << answer;
        EXPECT_EQ(page.frontPanelCaption(), first) << answer;
    }
    link->queueSilence(20); // the first-byte wait and the ten empty reads
    // A silent device fails the same way.
    EXPECT_FALSE(page.toggleFrontPanel());
    EXPECT_EQ(page.frontPanelCaption(), first);
    // Every attempt was a lock, since no toggle took and the caption stayed the same, so all four
    // messages are one text.
    EXPECT_THAT(prompter.texts, ::testing::Each("The Quadrix did not lock its front panel."));
    EXPECT_EQ(prompter.texts.size(), 4U);
}

TEST_F(SerialPortPageTest, EchoButtonsSendAndLeaveTheExitEchoAlone)
{
    const bool restoreEcho = app.restoreEchoOnExit;
    // Index 1 is off and 0 is on.
    page.setEcho(false);
    EXPECT_EQ(page.echoIndex(), 1);
    page.setEcho(true);
    EXPECT_EQ(page.echoIndex(), 0);
    EXPECT_THAT(written, ElementsAre("echo off\n", "echo on\n"));
    // The echo buttons only send their commands; the echo restored at exit stays as it was.
    EXPECT_EQ(app.restoreEchoOnExit, restoreEcho);
}

TEST_F(SerialPortPageTest, ResetOnAnOpenPortEmptiesTheTerminalAndBringsThePanelUpThere)
{
    terminal.setText("> typed");
    page.resetPanel();
    EXPECT_EQ(terminal.text(), "");
    // The open port is reused rather than reopened.
    EXPECT_THAT(reopener.opened, IsEmpty());
    EXPECT_TRUE(sent("id\n"));
    EXPECT_TRUE(app.connected());
}

TEST_F(SerialPortPageTest, ResetWithoutALinkOpensThePortAtTheChosenLocalRate)
{
    app.closeLink();
    // Puts the page in its unconnected state, as after a lost link, where the local rate can be
    // chosen.
    page.setConnectedLayout(false);
    // Index 5 is 38400, the rate the opening below is expected to use.
    page.chooseLocalBaud(5);
    page.resetPanel();
    EXPECT_THAT(reopener.opened,
                ElementsAre(std::pair<std::string, unsigned>{"/dev/ttyUSB0", 38400}));
    EXPECT_THAT(progress.texts, Contains("Establishing connection..."));
    EXPECT_TRUE(app.connected());
    EXPECT_EQ(page.portProblem(), "");
}

TEST_F(SerialPortPageTest, AChosenPortIsOpenedAndKeptOnlyOnceItOpens)
{
    // The blanks around the name are dropped before it is used.
    page.choosePort("  /dev/ttyACM3 ");
    reopener.opens = false;
    // The chosen name becomes the port at once, but a failed opening leaves the ini file without
    // it.
    page.resetPanel();
    EXPECT_EQ(app.portName, "/dev/ttyACM3");
    EXPECT_EQ(profile.readString("SERIALPORT", "port"), "") << "a port that failed is not kept";
    EXPECT_THAT(page.portProblem(), HasSubstr("/dev/ttyACM3: no such device"));

    reopener.opens = true;
    page.resetPanel();
    EXPECT_TRUE(app.connected());
    EXPECT_EQ(profile.readString("SERIALPORT", "port"), "/dev/ttyACM3");
    // Both openings, the failed one and the one that worked, use the default 9600.
    EXPECT_THAT(reopener.opened,
                ElementsAre(std::pair<std::string, unsigned>{"/dev/ttyACM3", 9600},
                            std::pair<std::string, unsigned>{"/dev/ttyACM3", 9600}));
}

TEST_F(SerialPortPageTest, APortNobodyChoseOnThePageIsNotKept)
{
    // Resets on the port the fixture set, not one chosen on the page, and closing the link makes
    // the second reset reopen; even a reopening that works keeps no port in the ini file.
    page.resetPanel();
    app.closeLink();
    page.resetPanel();
    EXPECT_TRUE(app.connected());
    EXPECT_EQ(profile.readString("SERIALPORT", "port"), "");
}

TEST_F(SerialPortPageTest, WithoutAPortThePageAsksForOne)
{
    app.closeLink();
    // With no link and an empty port name there is nothing to open.
    app.portName.clear();
    EXPECT_THAT(page.portProblem(), HasSubstr("No serial port is set"));
}

// Find the rate over a port whose device answers each opening as scripted.
class FindTheRate : public SerialPortPageTest {
protected:
    FindTheRate()
    {
        app.closeLink();
        page.setConnectedLayout(false);
        // Eight scripted openings, one for each rate the search can try.
        reopener.scriptOpenings(*link, 8);
    }
};

TEST_F(FindTheRate, TriesTheFastestFirstAndStopsAtTheFirstAnswerInWords)
{
    // Trace: at 115200 a garbled reply, at 57600 thirty silent reads, at 38400 garbled again, and
    // at 19200 a report in words, so the search stops after four openings.
    link->queueReply(sim::garbled("Error: unknown command\r\n> "));
    link->queueSilence(30);
    link->queueReply(sim::garbled("Error: unknown command\r\n> "));
    link->queueReply("Baud rate: 19200\r\n> ");
    EXPECT_EQ(page.findRate(), 19200);
    EXPECT_THAT(reopener.rates(), ElementsAre(115200u, 57600u, 38400u, 19200u));
    EXPECT_THAT(written, Contains("baud\n"));
    EXPECT_EQ(app.serial.baudRate, 19200u);
    // 19200 is index 4 in the ascending list.
    EXPECT_EQ(page.localBaudIndex(), 4);
    EXPECT_TRUE(sent("id\n")) << "the panel comes up at the rate found";
}

TEST_F(FindTheRate, WithoutAnAnswerInWordsWaitsAtTheOldRate)
{
    // One garbled reply per opening, so no rate answers in words.
    for (int rate = 0; rate < 8; ++rate)
        link->queueReply(sim::garbled("Error: unknown command\r\n> "));
    EXPECT_EQ(page.findRate(), std::nullopt);
    EXPECT_THAT(reopener.rates(),
                ElementsAre(115200u, 57600u, 38400u, 19200u, 9600u, 4800u, 2400u, 1200u));
    EXPECT_THAT(prompter.texts, ElementsAre(HasSubstr("Nothing answered in words on "
                                                      "/dev/ttyUSB0 at any rate")));
    // The rate is set back to 9600 without a ninth opening, leaving the panel unconnected on the
    // unconnected layout.
    EXPECT_EQ(app.serial.baudRate, 9600u);
    EXPECT_FALSE(app.connected());
    EXPECT_EQ(page.layout(), SerialPortLayout::forConnection(false));
    EXPECT_EQ(page.portInUse(), "");
}

TEST_F(FindTheRate, APortThatDoesNotOpenStopsTheSearchWithItsCause)
{
    reopener.opens = false;
    EXPECT_EQ(page.findRate(), std::nullopt);
    // The search stops at the first failed opening instead of trying the slower rates.
    EXPECT_THAT(reopener.rates(), ElementsAre(115200u));
    EXPECT_EQ(page.portProblem(), "Cannot open serial port /dev/ttyUSB0: no such device.");
    EXPECT_EQ(app.serial.baudRate, 9600u);
}

TEST_F(SerialPortPageTest, FactoryDefaultsNeedAYes)
{
    prompter.answers = {Prompter::Answer::no};
    EXPECT_EQ(page.restoreFactoryDefaults(), FactoryRestore::declined);
    EXPECT_THAT(prompter.texts, ElementsAre(HasSubstr("Restoring factory defaults will erase")));
    EXPECT_THAT(written, IsEmpty());
    // A declined restore leaves the monitor idle.
    EXPECT_FALSE(page.monitor().watching());
}

TEST_F(SerialPortPageTest, FactoryDefaultsGoOutAndEmptyTheSavedSettings)
{
    // Index 7 is 115200, so the reset of the local rate to 9600 can be seen.
    page.chooseLocalBaud(7);
    profile.writeString("OUTPUTLIST", "3", "VGA 640x480 16 96 48 640");
    profile.writeString("INPUTLIST", "50", "XGA 1024x768");
    // Descriptions are not timings and must survive the restore.
    profile.writeString("DESCRIPTIONS", "1", "Camera one");
    const auto startMs = clock.now;
    ASSERT_EQ(page.restoreFactoryDefaults(), FactoryRestore::started);
    EXPECT_THAT(written, ElementsAre("restorefactorydefaults\n", "yes\n"));
    // At least 300 ms of the fake clock pass between the two commands and the return.
    EXPECT_GE(clock.now - startMs, 300);
    // The factory rate is saved, and both rate choices go back to index 3, which is 9600.
    EXPECT_EQ(profile.readString("SERIALPORT", "baudrate"), "9600");
    EXPECT_EQ(app.serial.baudRate, 9600u);
    EXPECT_EQ(page.localBaudIndex(), 3);
    EXPECT_EQ(page.deviceBaudIndex(), 3);
    EXPECT_FALSE(app.linkEstablished);
    // Reading with the fallback "unset" and getting "" shows each key is written empty, not
    // removed; inputs 1 to 50 and outputs 1 to 10 are cleared whether set before or not.
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(profile.readString("INPUTLIST", std::to_string(n), "unset"), "") << n;
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(profile.readString("OUTPUTLIST", std::to_string(n), "unset"), "") << n;
    EXPECT_EQ(profile.readString("DESCRIPTIONS", "1"), "Camera one");
    EXPECT_TRUE(page.monitor().watching());
}

TEST_F(SerialPortPageTest, ARefusedRestoreSendsNoYesAndChangesNothing)
{
    profile.writeString("OUTPUTLIST", "3", "VGA 640x480 16 96 48 640");
    // A rate other than 9600, to show that a refused restore leaves it alone.
    app.serial.baudRate = 19200;
    talkToScript();
    link->queueReply("Error: busy\r\n> ");
    EXPECT_EQ(page.restoreFactoryDefaults(), FactoryRestore::refused);
    EXPECT_THAT(written, ElementsAre("restorefactorydefaults\n"));
    EXPECT_THAT(prompter.texts,
                ElementsAre(HasSubstr("Restoring factory defaults will erase"),
                            "The Quadrix refused to restore its factory defaults: Error: busy. "
                            "Nothing was changed."));
    EXPECT_EQ(profile.readString("OUTPUTLIST", "3"), "VGA 640x480 16 96 48 640");
    // No baudrate key is written.
    EXPECT_EQ(profile.readString("SERIALPORT", "baudrate"), "");
    EXPECT_EQ(app.serial.baudRate, 19200u);
    EXPECT_FALSE(page.monitor().watching());
    EXPECT_THAT(reopener.opened, IsEmpty());
}

TEST_F(SerialPortPageTest, ARestoreAtAnotherRateIsWatchedAtTheFactoryRate)
{
    // Not the factory rate, so the port must be reopened at 9600 to hear the device.
    app.serial.baudRate = 115200;
    ASSERT_EQ(page.restoreFactoryDefaults(), FactoryRestore::started);
    EXPECT_THAT(reopener.opened,
                ElementsAre(std::pair<std::string, unsigned>{"/dev/ttyUSB0", 9600}));
    EXPECT_TRUE(app.connected());
    EXPECT_TRUE(page.monitor().watching());
}

// A prompter that makes the ini file writable again after the first failure it reports.
class RecoveringPrompter final : public Prompter {
public:
    // Records every text; answers yes to yes/no questions and OK to the rest.
    Answer ask(const std::string& text, Buttons buttons, Icon, const std::string&) override
    {
        texts.push_back(text);
        // The second text overall is the first failure report after the question; from then on the
        // file is writable again.
        if (buttons == Buttons::ok && texts.size() == 2)
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return buttons == Buttons::yesNo ? Answer::yes : Answer::ok;
    }
    std::filesystem::path path;
    std::vector<std::string> texts;
};

TEST_F(SerialPortPageTest, AFailedIniWriteIsToldForItsKeyAndTheRestAreStillWritten)
{
    RecoveringPrompter recovering;
    // Built with this prompter instead of the fixture's, so the permission change happens in the
    // middle of the restore.
    SerialPortModel ownPage{
        {app, state.mirror, channel, bringUp, terminal, recovering, clock, progress, reopener}};
    profile.writeString("INPUTLIST", "2", "kept until written");
    recovering.path = profile.path();
    std::filesystem::permissions(profile.path(), std::filesystem::perms::owner_read);
    ASSERT_EQ(ownPage.restoreFactoryDefaults(), FactoryRestore::started);
    // Only input timing 1 fails; every write after it reaches the now writable file.
    EXPECT_THAT(recovering.texts,
                ElementsAre(HasSubstr("Restoring factory defaults"),
                            "Couldn't write input timing 1 to ini file: Cannot write " +
                                profile.path().string() +
                                ": the file is read-only; it is left as it is"));
    // Later keys are written empty, down to the last output timing.
    EXPECT_EQ(profile.readString("INPUTLIST", "2", "unset"), "");
    EXPECT_EQ(profile.readString("OUTPUTLIST", "10", "unset"), "");
}

TEST_F(SerialPortPageTest, EveryFailedCacheKeyIsToldWithItsNumber)
{
    profile.writeString("INPUTLIST", "1", "kept");
    std::filesystem::permissions(profile.path(), std::filesystem::perms::owner_read);
    ASSERT_EQ(page.restoreFactoryDefaults(), FactoryRestore::started);
    // Each names the file and why, so the operator can mend it.
    const std::string why = " to ini file: Cannot write " + profile.path().string() +
                            ": the file is read-only; it is left as it is";
    // The first message is the restore question; then one failure per key, inputs 1 to 50 before
    // outputs 1 to 10, 60 in all.
    std::vector<std::string> expected{prompter.texts.front()};
    for (int n = 1; n <= 50; ++n)
        expected.push_back("Couldn't write input timing " + std::to_string(n) + why);
    for (int n = 1; n <= 10; ++n)
        expected.push_back("Couldn't write output timing " + std::to_string(n) + why);
    EXPECT_EQ(prompter.texts, expected);
}

// The device has taken "restorefactorydefaults" and "yes"; the monitor reads the script.
class FactoryResetTest : public SerialPortPageTest {
protected:
    FactoryResetTest()
    {
        talkToScript();
        // Starts the restore on the scripted link, so the monitor reads whatever the script is
        // given next.
        page.restoreFactoryDefaults();
        // Clears what the restore sent and asked, so each test sees only the monitor's own
        // traffic.
        written.clear();
        prompter.texts.clear();
    }

    // Beats until the monitor stops its timer; returns the number of beats.
    int beatsUntilDone()
    {
        // Starts at 1 because the call that returns false is itself a beat: a monitor that stops
        // on its first tick gives 1.
        int beats = 1;
        while (page.monitorTick())
            ++beats;
        return beats;
    }
};

TEST_F(FactoryResetTest, TheYesNoPromptIsAnsweredAndThePanelResetsAtTheFactoryRate)
{
    // Answered on the first beat.
    link->queueReply("Restore factory defaults? All user settings will be erased. (y/n) ");
    EXPECT_EQ(beatsUntilDone(), 1);
    EXPECT_EQ(page.monitor().outcome(), Outcome::promptAnswered);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "y\n");
    EXPECT_EQ(prompter.texts.front(), "The Quadrix has completed the restoration of factory "
                                      "defaults. The Kivo will now reset itself.");
    EXPECT_THAT(reopener.opened,
                ElementsAre(std::pair<std::string, unsigned>{"/dev/ttyUSB0", 9600}));
    EXPECT_TRUE(app.connected());
}

TEST_F(FactoryResetTest, TheRestartBannerEndsTheWatchWithoutAnAnswer)
{
    // The silence keeps the banner off the first beat, so it is found on a later one, as the
    // elapsed-time check shows.
    link->queueSilence(30);
    link->queueReply("Halvex Quadrix video windowing processor, firmware 3.1\r\n> ");
    const auto startMs = clock.now;
    EXPECT_EQ(page.waitForFactoryReset(), Outcome::bannerSeen);
    EXPECT_GE(clock.now - startMs, FactoryResetMonitor::periodMs);
    EXPECT_THAT(written, Not(Contains("y\n")));
    EXPECT_THAT(prompter.texts, ElementsAre(HasSubstr("has completed the restoration")));
    EXPECT_EQ(reopener.opened.size(), 1u);
}

TEST_F(FactoryResetTest, ASilentDeviceTimesOutOnTheThirtySeventhBeat)
{
    // The 37th beat is the one that gives up.
    EXPECT_EQ(beatsUntilDone(), 37);
    EXPECT_EQ(page.monitor().outcome(), Outcome::timedOut);
    EXPECT_THAT(prompter.texts, ElementsAre(HasSubstr(" Kivo monitoring has timed out!")));
    EXPECT_EQ(reopener.opened.size(), 1u) << "the panel resets all the same";
}

TEST_F(FactoryResetTest, BeatsKeepToTheClockHoweverLongTheirReadsTake)
{
    // Every read waits out its time-out, as on a port where nothing arrives.
    std::vector<std::int64_t> readsAt;
    // Notes when each read begins and sets itself again for the next read.
    std::function<void()> waitOneRead = [&] {
        readsAt.push_back(clock.now);
        clock.now += link->readTimeoutMs();
        link->atNextRead = waitOneRead;
    };
    link->atNextRead = waitOneRead;
    const std::int64_t startMs = clock.now;
    EXPECT_EQ(page.waitForFactoryReset(), Outcome::timedOut);
    // Cleared before the locals it captures go out of scope.
    link->atNextRead = nullptr;
    // A beat begins with the first read after a pause.
    std::vector<std::int64_t> beats;
    // Reads in one beat sit exactly one time-out apart, because each advances the clock by that
    // much, so a larger gap starts a new beat.
    for (std::size_t i = 0; i < readsAt.size(); ++i)
        if (i == 0 || readsAt[i] - readsAt[i - 1] > link->readTimeoutMs())
            beats.push_back(readsAt[i] - startMs);
    std::vector<std::int64_t> onTheClock;
    // Beat k is expected k periods after the start, for 37 beats, so the schedule keeps to the
    // start time however long the reads took.
    for (int beat = 1; beat <= 37; ++beat)
        onTheClock.push_back(beat * FactoryResetMonitor::periodMs);
    EXPECT_EQ(beats, onTheClock);
}

TEST_F(FactoryResetTest, ADeviceThatFallsSilentWhileRestartingDoesNotEndTheProgram)
{
    // Some text, then silence; the monitor must time out instead of ending the process.
    link->queueReply("Erasing user settings...\r\n");
    EXPECT_EQ(beatsUntilDone(), 37);
    EXPECT_THAT(processExit.codes, IsEmpty());
    EXPECT_EQ(page.monitor().outcome(), Outcome::timedOut);
}

} // namespace
} // namespace kivo::test
