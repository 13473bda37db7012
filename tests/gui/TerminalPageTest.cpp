// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "gui/terminal/TerminalEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <functional>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The panel is up and the operator is on the Terminal page, which shows `shown` as if it
// were earlier traffic.
class TerminalPage : public MainWindowFixture {
protected:
    // Starts the panel, switches to the Terminal page, and replaces the model's text with the
    // given earlier traffic.
    void showTraffic(const std::string& shown)
    {
        startUp();
        window->setActivePage(Page::terminal);
        model().setText(shown);
    }
    TerminalModel& model() { return window->session().terminal(); }
    // Key clicks go to the edit box, the same path a user's typing takes.
    void type(const QString& text) { QTest::keyClicks(&terminal().edit(), text); }
    void press(Qt::Key key) { QTest::keyClick(&terminal().edit(), key); }
    // Moves the caret to a position in the box's plain text, puts the text on the clipboard, and
    // pastes it with Ctrl+V.
    void pasteWithTheCaretOn(int position, const QString& text)
    {
        QTextCursor caret = terminal().edit().textCursor();
        caret.setPosition(position);
        terminal().edit().setTextCursor(caret);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&terminal().edit(), Qt::Key_V, Qt::ControlModifier);
    }
    // The model's text keeps each line break as "\r\r\n", while drawn() shows the same traffic
    // with plain "\n".
    std::string shown() { return model().text(); }
    // What the box shows: the model's text with plain line feeds.
    std::string drawn() { return terminal().edit().toPlainText().toStdString(); }
};

// Removes every '\r', turning "> a\r\r\nb" into "> a\nb", so the model's text can be compared with
// what the box draws.
std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// answer is what the device sends back. shownAfter is what the model holds after the echoed
// command and its line break.
struct AnswerCase {
    const char* name;
    std::string answer;
    std::string shownAfter;
};

// Cases show by name in test output.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class TypedCommand : public TerminalPage, public ::testing::WithParamInterface<AnswerCase> {};

// The command leaves as a single write ending in "\n". The model holds the prompt, the echo,
// "\r\r\n", and then the answer as the page reworks it.
TEST_P(TypedCommand, GoesOutAloneAndTheAnswerEndsInAPrompt)
{
    showTraffic("> ");
    link.queueReply(GetParam().answer);
    type("win 1 on");
    press(Qt::Key_Return);
    EXPECT_THAT(wire(), ElementsAre("win 1 on\n"));
    EXPECT_EQ(shown(), "> win 1 on\r\r\n" + GetParam().shownAfter);
    EXPECT_EQ(drawn(), withoutCarriageReturns(shown()));
}

// An answer without a prompt gets "> " added; a device prompt is kept without being doubled; a
// leading line break and the blanks after it are dropped, so "\r\n   ok\r\n" becomes "ok\r\r\n> ".
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCommand,
    ::testing::Values(AnswerCase{"panelAddsThePrompt", "window 1 on\r\n", "window 1 on\r\r\n> "},
                      AnswerCase{"devicePromptIsKept", "window 1 on\r\n> ", "window 1 on\r\r\n> "},
                      AnswerCase{"blanksAfterALineBreakDropped", "\r\n   ok\r\n", "ok\r\r\n> "}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty Enter sends nothing to the device and only starts a new prompt line.
TEST_F(TerminalPage, EnterOnAnEmptyLineSendsNothingAndAddsAPrompt)
{
    showTraffic("> ");
    press(Qt::Key_Return);
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_EQ(shown(), "> \r\r\n> ");
}

// On a "----- MORE -----" line, Enter sends a bare "\n" to ask for the next page, and the answer
// follows on the next line.
TEST_F(TerminalPage, EnterOnAMoreLineAsksForTheNextPage)
{
    showTraffic("> help\r\r\nline one\r\r\n----- MORE -----");
    link.queueReply("line two\r\n> ");
    press(Qt::Key_Return);
    EXPECT_THAT(wire(), ElementsAre("\n"));
    EXPECT_THAT(shown(), EndsWith("----- MORE -----\r\r\nline two\r\r\n> "));
}

// The first Backspace meets the prompt and removes nothing. After "ab", one Backspace takes only
// the b.
TEST_F(TerminalPage, BackspaceCannotEraseThePrompt)
{
    showTraffic("> ");
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), "> ");
    type("ab");
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), "> a");
}

// Position 1 lies inside the first prompt, yet the x lands at the end of the last line.
TEST_F(TerminalPage, TypingOnAnEarlierLineContinuesTheLastOne)
{
    showTraffic("> id\r\r\nQuadrix\r\r\n> ");
    QTextCursor caret = terminal().edit().textCursor();
    caret.setPosition(1);
    terminal().edit().setTextCursor(caret);
    type("x");
    EXPECT_EQ(shown(), "> id\r\r\nQuadrix\r\r\n> x");
}

// 16380 shown characters plus 10 new ones are cut to the last 8192: 8182 x's followed by 10 y's.
TEST_F(TerminalPage, LongTrafficKeepsOnlyItsTail)
{
    showTraffic(std::string(16380, 'x'));
    link.queueReply(std::string(10, 'y'));
    EXPECT_TRUE(window->session().console().ReadCommForTerm(CommandChannel::replyLimit));
    EXPECT_EQ(shown(), std::string(8182, 'x') + std::string(10, 'y'));
    EXPECT_EQ(drawn(), shown());
}

// Commands sent while another page is active still reach the model. Each is echoed after "> " and
// ends in "\r\r\n".
TEST_F(TerminalPage, CommandsOfOtherPagesAreEchoedEachOnItsOwnLine)
{
    showTraffic("> ");
    window->setActivePage(Page::virtualScreen);
    window->channel().sendCommand("wsr 3");
    window->channel().sendCommand("wdr 2");
    EXPECT_EQ(shown(), "> wsr 3\r\r\n> wdr 2\r\r\n");
}

// In the drawn text "> baud\n" takes positions 0 to 6, so position 8 falls inside the "Baud rate"
// line. Each pasted line is sent only after the previous reply has come back.
TEST_F(TerminalPage, PasteOnAnEarlierLineSendsOnlyThePastedLinesInTurn)
{
    showTraffic("> baud\r\r\nBaud rate: 9600\r\r\n> ");
    link.queueReply("one\r\n> ");
    link.queueReply("two\r\n> ");
    link.queueReply("three\r\n> ");
    pasteWithTheCaretOn(8, QStringLiteral("wsr 1\nwsr 2\nwsr 3\n"));
    EXPECT_THAT(wire(), ElementsAre("wsr 1\n", "wsr 2\n", "wsr 3\n"));
    EXPECT_EQ(shown(), "> baud\r\r\nBaud rate: 9600\r\r\n> wsr 1\r\r\none\r\r\n> wsr 2\r\r\ntwo"
                       "\r\r\n> wsr 3\r\r\nthree\r\r\n> ");
    EXPECT_EQ(drawn(), withoutCarriageReturns(shown()));
}

// Text pasted without a line break stays on the command line. Only Enter sends it, together with
// what was typed after it.
TEST_F(TerminalPage, PastedTextWithoutALineBreakWaitsForEnter)
{
    showTraffic("> ");
    pasteWithTheCaretOn(0, QStringLiteral("win 2 o"));
    type("n");
    EXPECT_THAT(wire(), IsEmpty());
    link.queueReply("ok\r\n> ");
    press(Qt::Key_Return);
    EXPECT_THAT(wire(), ElementsAre("win 2 on\n"));
}

TEST_F(TerminalPage, TraceBoxStartsAndStopsTheTraceIntoTheChosenFile)
{
    showTraffic("> ");
    // Kept so the real file chooser can be put back for the last part of the test.
    const std::function<QString()> chooseForReal = terminal().chooseTraceFile;
    const std::string path = dir.file("chosen.txt").string();
    terminal().chooseTraceFile = [&] { return QString::fromStdString(path); };
    QTest::mouseClick(&terminal().traceBox(), Qt::LeftButton);
    EXPECT_TRUE(terminal().traceBox().isChecked());
    link.queueReply("ok\r\n> ");
    type("id");
    press(Qt::Key_Return);
    QTest::mouseClick(&terminal().traceBox(), Qt::LeftButton);
    EXPECT_FALSE(terminal().traceBox().isChecked());
    type("x");
    press(Qt::Key_Return);
    const std::string trace = dir.read("chosen.txt");
    // The trace writes control characters as escapes, and marks sent text with "> " and received
    // text with "< ". The "x" typed after tracing stopped must not appear.
    EXPECT_THAT(trace, HasSubstr("> id\\n"));
    EXPECT_THAT(trace, HasSubstr("< ok\\r\\n> "));
    EXPECT_THAT(trace, Not(HasSubstr("x\\n")));

    // An empty string stands for a cancelled choice, so the box must stay unchecked.
    terminal().chooseTraceFile = [] { return QString(); };
    QTest::mouseClick(&terminal().traceBox(), Qt::LeftButton);
    EXPECT_FALSE(terminal().traceBox().isChecked()) << "a cancelled choice starts nothing";

    terminal().chooseTraceFile = chooseForReal;
    QString title;
    // Polls every 10 ms until a modal dialog other than the main window is open, records its
    // title, and closes it. It is scheduled before the click because the dialog blocks the click
    // until it is closed.
    std::function<void()> closeTheDialog = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == window.get())
            return QTimer::singleShot(10, closeTheDialog);
        title = dialog->windowTitle();
        dialog->close();
    };
    QTimer::singleShot(0, closeTheDialog);
    QTest::mouseClick(&terminal().traceBox(), Qt::LeftButton);
    EXPECT_EQ(title.toStdString(), "Trace the traffic to a file");
}

TEST_F(TerminalPage, FailedReadIsReportedUnderItsTitle)
{
    showTraffic("> ");
    // The next read fails. A message appears under the read's title, and the terminal still ends
    // with a prompt.
    link.queueFailure();
    type("id");
    press(Qt::Key_Return);
    EXPECT_THAT(prompter.titles, ElementsAre("Bad read in function ReadCommForTerm()"));
    EXPECT_THAT(shown(), EndsWith("> "));
}

TEST_F(TerminalPage, ProgressControlsShowUntilTheFirstBringUpEnds)
{
    gui::TerminalPage& page = terminal();
    // Before the first bring-up ends, the edit box is hidden and the progress texts show, in their
    // own colours and fonts.
    EXPECT_TRUE(page.edit().isHidden());
    EXPECT_FALSE(page.progressLabel().isHidden());
    EXPECT_EQ(page.progressLabel().text(), "Establishing Connection...");
    EXPECT_EQ(page.abortHintLabel().text(), "Hold down the Alt key and Shift key to abort.");
    EXPECT_EQ(page.progressLabel().palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(page.abortHintLabel().palette().color(QPalette::WindowText), QColor(128, 0, 128));
    EXPECT_TRUE(page.progressLabel().font().italic());
    EXPECT_FALSE(page.abortHintLabel().font().italic());
    startUp();
    EXPECT_FALSE(page.edit().isHidden());
    EXPECT_TRUE(page.progressLabel().isHidden());
    EXPECT_TRUE(page.abortHintLabel().isHidden());
}

// 95 plus a step of 7 would give 102, so the bar holds at 100.
TEST_F(TerminalPage, ProgressBarStepsWithinItsRange)
{
    gui::TerminalPage& page = terminal();
    page.setProgressPosition(95);
    page.setProgressStep(7);
    page.stepProgress();
    EXPECT_EQ(page.progressBar().value(), 100);
}

} // namespace
} // namespace kivo::test
