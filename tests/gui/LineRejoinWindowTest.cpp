// SPDX-License-Identifier: GPL-3.0-or-later
// The panel that is to rejoin a lost line stays open, says so in its status line and comes up
// again once the device answers; the Serial Port page's check box keeps that choice.
#include "tests/gui/MainWindowFixture.h"

#include "gui/panel/StatusLabel.h"
#include "gui/serial/SerialPortPage.h"

#include "core/link/SerialSettings.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The status line's text, and the Serial Port page's label that is found by the object name
// "portInUse", are read as std::string for the matchers.
class LineRejoinWindow : public MainWindowFixture {
protected:
    std::string status() { return window->lineStatus().text().toStdString(); }
    std::string portInUse()
    {
        return window->serialPortPage()
            .findChild<QLabel*>(QStringLiteral("portInUse"))
            ->text()
            .toStdString();
    }
};

TEST_F(LineRejoinWindow, CheckBoxKeepsTheChoiceInTheIniFile)
{
    startUp();
    QCheckBox& box = window->serialPortPage().reconnectBox();
    EXPECT_FALSE(box.isChecked());
    // Each click flips the session's rejoin flag and writes it to the ini file straight away;
    // readReconnect reads it back from the profile.
    box.click();
    EXPECT_TRUE(window->session().rejoin().enabled());
    EXPECT_TRUE(readReconnect(profile()));
    box.click();
    EXPECT_FALSE(window->session().rejoin().enabled());
    EXPECT_FALSE(readReconnect(profile()));
}

TEST_F(LineRejoinWindow, LostLineIsTriedAgainWhileTheWindowStaysAndTheDeviceComesUpAgain)
{
    startUp();
    window->serialPortPage().reconnectBox().click();
    // hungUp makes the scripted link report a lost line. watchLine is called directly instead of
    // waiting for its timer, so the outcome is checked at once.
    link.hungUp = true;
    window->watchLine();
    EXPECT_THAT(processExit.codes, IsEmpty());
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_FALSE(app().connected());
    // The status line shows the loss time as hh:mm:ss and the one second until the next try.
    EXPECT_THAT(status(), MatchesRegex("Line lost at [0-9:]{8}; trying again in 1 s"));
    EXPECT_EQ(portInUse(), "In use: none");
    EXPECT_TRUE(window->lineWatch().isActive());
    EXPECT_LE(window->lineWatch().interval(), gui::MainWindow::lineWatchMs);

    // The port opens on the simulated device again: it answers and is brought up.
    clock.now += 1000;
    window->watchLine();
    EXPECT_TRUE(app().connected());
    EXPECT_FALSE(window->session().rejoin().waiting());
    EXPECT_THAT(status(), MatchesRegex("Line rejoined at [0-9:]{8}"));
    EXPECT_EQ(portInUse(), "In use: " + app().portName);
    // The loss notice is also kept in the terminal text after the line is rejoined.
    EXPECT_THAT(window->session().terminal().text(), HasSubstr("Line lost at "));
    EXPECT_EQ(window->activePage(), Page::virtualScreen) << "the bring-up ran to its end";
    EXPECT_THAT(processExit.codes, IsEmpty());
}

TEST_F(LineRejoinWindow, LongStatusNeverWidensTheWindowAndKeepsItsWholeTextAtHand)
{
    startUp();
    window->show();
    const int width = window->width();
    // 400 characters are far wider than the window; processEvents lets the layout react before the
    // width is compared.
    const std::string reason(400, 'x');
    window->lineStatus().showProgressText("Line lost at 12:03:05; trying again in 4 s (" + reason +
                                          ")");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->width(), width);
    EXPECT_THAT(window->lineStatus().toolTip().toStdString(), HasSubstr(reason));
}

TEST_F(LineRejoinWindow, WithoutTheChoiceALostLineEndsThePanel)
{
    startUp();
    // With the check box left unchecked, the lost line ends the process: watchLine ends in
    // ProcessEnded and exit code 1 is recorded.
    link.hungUp = true;
    EXPECT_THROW(window->watchLine(), ProcessEnded);
    EXPECT_THAT(processExit.codes, ::testing::ElementsAre(1));
}

} // namespace
} // namespace kivo::test
