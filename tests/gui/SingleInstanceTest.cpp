// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedVariable.h"

#include "gui/panel/GuiArguments.h"
#include "gui/panel/SingleInstanceGuard.h"

#include "core/app/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo::test {
namespace {

constexpr int secondPanelBudgetMs = 2000;
constexpr int firstPanelStartMs = 20000;

// Panels started here find each other only through this test's own runtime folder, so a
// panel the developer has open does not take part.
class SingleInstance : public MainWindowFixture {
protected:
    // Starts the program as a child panel. Its runtime folder and working folder are this test's
    // temporary folder, and it runs on the offscreen platform so no display is needed. When no ini
    // file is given it uses ini(), which is the same path that socketPath() and the in-process
    // guards use.
    void startPanel(QProcess& panel, const QString& port = QStringLiteral("sim"),
                    const QString& iniFile = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The guard puts its socket under this folder, so child panels and in-process guards meet
        // here and nowhere else.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), sockets_.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        panel.setProcessEnvironment(environment);
        panel.setWorkingDirectory(sockets_.path());
        panel.start(QStringLiteral(KIVO_BINARY),
                    {QStringLiteral("--port"), port, QStringLiteral("--ini"),
                     iniFile.isEmpty() ? ini() : iniFile});
        ASSERT_TRUE(panel.waitForStarted());
    }

    // The second panel must leave soon, saying in one line where the panel is.
    void expectSecondPanelLeaves()
    {
        // Uses the default port and ini, so this second panel asks for the socket that the first
        // panel already holds.
        QProcess second;
        startPanel(second);
        // Waits with the event loop running: the panel under test may be this process.
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; },
                                    secondPanelBudgetMs));
        // A normal exit with code 0 shows the second panel left on purpose and did not crash.
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(second.readAllStandardError().contains(
            "Kivo is already running; it was brought to the front.\n"));
    }

    // Every panel and guard in this suite defaults to this path, so they all map to one socket
    // unless a test names another ini.
    QString ini() const { return sockets_.filePath(QStringLiteral("x.ini")); }

    // Asks the guard's own static function for the socket path of port "sim" with ini(). Tests
    // poll for this file to learn that a child panel has claimed it, or plant a foreign file
    // there. Any error text is dropped.
    QString socketPath() const
    {
        std::string error;
        return gui::SingleInstanceGuard::socketPath("sim", ini().toStdString(), error);
    }

    // Declared before runtime_ on purpose: members are built in declaration order, and runtime_
    // reads sockets_.path() as it is built.
    QTemporaryDir sockets_;

private:
    // Sets XDG_RUNTIME_DIR in this process as well, so in-process guards and socketPath() find the
    // same folder as the child panels.
    ScopedVariable runtime_{"XDG_RUNTIME_DIR", sockets_.path().toStdString()};
};

// The first panel is this process: the guard claims the socket and relays knocks to the window's
// bringToFront. The second panel is a child process.
TEST_F(SingleInstance, SecondPanelBringsTheFirstToTheFrontAndLeaves)
{
    gui::SingleInstanceGuard guard("sim", ini().toStdString());
    ASSERT_TRUE(guard.claim());
    QObject::connect(&guard, &gui::SingleInstanceGuard::activationRequested, window.get(),
                     &gui::MainWindow::bringToFront);
    QSignalSpy knocks(&guard, &gui::SingleInstanceGuard::activationRequested);
    startUp();
    // Minimized first, so that a window which is no longer minimized proves bringToFront ran.
    window->showMinimized();

    expectSecondPanelLeaves();
    // The knock can arrive after the second panel has exited, so this waits for it rather than
    // checking the count at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks.count() == 1; }));
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(SingleInstance, SecondProgramLeavesWhileTheFirstRuns)
{
    QProcess first;
    startPanel(first);
    // The socket file appears only once the first panel has claimed it. Starting the second panel
    // before that would find no one to knock on.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(socketPath()); }, firstPanelStartMs));
    expectSecondPanelLeaves();
    // The first panel must outlive the second panel's visit.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished();
}

TEST_F(SingleInstance, PanelForAnotherPortOrIniHasItsOwnSocket)
{
    gui::SingleInstanceGuard first("sim", ini().toStdString());
    ASSERT_TRUE(first.claim());
    QSignalSpy knocks(&first, &gui::SingleInstanceGuard::activationRequested);
    const std::string otherIni = sockets_.filePath(QStringLiteral("y.ini")).toStdString();
    // A serial device, a TCP address, and the "sim" port with a different ini. Each must map to
    // its own socket, so each claim succeeds and none of them knocks on the first guard.
    for (const auto& [port, iniFile] : std::vector<std::pair<std::string, std::string>>{
             {"/dev/ttyUSB0", ini().toStdString()},
             {"tcp:127.0.0.1:4001", ini().toStdString()},
             {"sim", otherIni}}) {
        gui::SingleInstanceGuard other(port, iniFile);
        EXPECT_TRUE(other.claim()) << port << " " << iniFile;
    }
    // The same ini file written another way is the same panel.
    gui::SingleInstanceGuard again("sim", sockets_.path().toStdString() + "/./x.ini");
    // The "/./" spelling resolves to the same x.ini, so the socket is taken and this claim fails.
    // Its knock is the only one counted below.
    EXPECT_FALSE(again.claim());
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks.count() == 1; }));
}

TEST_F(SingleInstance, ProgramForAnotherIniOpensItsOwnWindow)
{
    QProcess first;
    startPanel(first);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(socketPath()); }, firstPanelStartMs));
    QProcess second;
    startPanel(second, QStringLiteral("sim"), sockets_.filePath(QStringLiteral("y.ini")));
    // If the second panel has not finished within the budget, it opened its own window rather than
    // deferring to the first.
    EXPECT_FALSE(second.waitForFinished(secondPanelBudgetMs));
    EXPECT_FALSE(second.readAllStandardError().contains("already running"));
    for (QProcess* panel : {&first, &second}) {
        panel->terminate();
        panel->waitForFinished();
    }
}

// One planted-file case. The name labels the test; the two flags choose which of the folder and
// the planted file get a different owner; said is text expected inside guard.refusal().
struct ForeignCase {
    const char* name;
    bool folderOfAnotherUser;
    bool socketOfAnotherUser;
    const char* said;
};

void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.name; }

class ForeignRuntimeFile : public SingleInstance,
                           public ::testing::WithParamInterface<ForeignCase> {};

// Whoever planted the file could listen in place of a panel, or keep every panel out: it is
// never knocked on nor removed, and the panel runs on its own.
TEST_P(ForeignRuntimeFile, IsRefusedWithAMessageAndLeftAlone)
{
    const ForeignCase& c = GetParam();
    // Giving a file to another owner needs root. Without root, only the notASocket case runs.
    if ((c.folderOfAnotherUser || c.socketOfAnotherUser) && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const std::filesystem::path folder = sockets_.filePath(QStringLiteral("kivo")).toStdString();
    // The folder is made owner-only, so in the notASocket case the only thing wrong is the planted
    // regular file.
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    const std::string planted = socketPath().toStdString();
    // A regular file with known content, not a socket, placed where the socket would go.
    std::ofstream(planted) << "planted";
    if (c.socketOfAnotherUser) {
        ASSERT_EQ(::chown(planted.c_str(), 4242, 4242), 0);
    }
    if (c.folderOfAnotherUser) {
        ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    }
    gui::SingleInstanceGuard guard("sim", ini().toStdString());
    // The claim still succeeds because the panel runs on its own. The reason it could not use the
    // socket is kept in refusal().
    EXPECT_TRUE(guard.claim());
    EXPECT_THAT(guard.refusal(), ::testing::HasSubstr(c.said));
    std::ifstream left(planted);
    // Unchanged content shows the guard neither removed nor overwrote the file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), "planted");
    ::chown(folder.c_str(), ::geteuid(), ::getegid());
}

// The third lambda names each instantiated test after its case, for example
// Cases/ForeignRuntimeFile.notASocket/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignRuntimeFile,
    ::testing::Values(ForeignCase{"notASocket", false, false, "it is not a socket"},
                      ForeignCase{"socketOfAnotherUser", false, true, "belongs to another user"},
                      ForeignCase{"folderOfAnotherUser", true, false, "belongs to another user"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a display Qt cannot start, and must not be asked to before the words are checked.
TEST(KivoProgram, BadOrHelpWordsAreAnsweredWithoutADisplay)
{
    // env -u strips every display variable before running the program, so any attempt to start Qt
    // would fail.
    const std::vector<std::string> noDisplay{"-u", "DISPLAY",         "-u",       "WAYLAND_DISPLAY",
                                             "-u", "QT_QPA_PLATFORM", KIVO_BINARY};
    const auto run = [&](std::vector<std::string> words) {
        words.insert(words.begin(), noDisplay.begin(), noDisplay.end());
        return runProgram("/usr/bin/env", words, 20000);
    };
    // An unknown option is refused with exit status 2 and a single line on stderr.
    const ProgramRun bogus = run({"--bogus"});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "kivo: unknown argument \"--bogus\" (see --help)\n");
    // Qt's own -platform option sits among the words, yet --help is still answered with status 0.
    const ProgramRun help = run({"-platform", "offscreen", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, ::testing::HasSubstr("Usage: kivo"));
    const ProgramRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, versionLine("kivo"));
}

TEST(KivoProgram, UsageLineNamesEveryOptionTheHelpDescribes)
{
    // The usage line is the text before the first line feed. Every word from "Options:" onward is
    // then read.
    const std::string usage = gui::guiUsageText();
    const std::string usageLine = usage.substr(0, usage.find('\n'));
    std::istringstream words(usage.substr(usage.find("Options:")));
    for (std::string word; words >> word;) {
        // An option with a value, or a flag alone in its brackets.
        if (word.starts_with("--") && word != "--help" && word != "--version") {
            // For example, --port must appear in the usage line as "[--port " and a bare flag as
            // "[--flag]". An option described in the help but missing from the usage line fails,
            // with the option named.
            EXPECT_THAT(usageLine, ::testing::AnyOf(::testing::HasSubstr("[" + word + " "),
                                                    ::testing::HasSubstr("[" + word + "]")))
                << word;
        }
    }
}

// The panel reads its options as kivo-cli does and takes no operands, not even after "--".
TEST(KivoProgram, ReadsOptionValuesEitherWayAndTakesNoOperands)
{
    // "--port=sim" and "--ini x" are both accepted, and a trailing "--" with nothing after it is
    // allowed.
    const gui::GuiArguments both = gui::parseGuiArguments({"--port=sim", "--ini", "x", "--"});
    EXPECT_EQ(both.error, "");
    EXPECT_EQ(both.options.port, "sim");
    EXPECT_EQ(both.options.ini, "x");
    // An empty value after "=" is refused with its own hint. After "--", every word counts as an
    // operand, even an option or a second "--".
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
        {{"--port="}, "--port needs a port name, for example --port /dev/ttyUSB0"},
        {{"--", "--port", "sim"}, "unknown argument \"--port\" (see --help)"},
        {{"--", "--"}, "unknown argument \"--\" (see --help)"}};
    for (const auto& [words, error] : refused)
        EXPECT_EQ(gui::parseGuiArguments(words).error, error) << words.back();
}

TEST(KivoProgram, OwnWordsLeaveQtOptionsAside)
{
    // Qt's options and their values (-platform offscreen, -reverse) are removed, and the program's
    // own words keep their order. "-h" is not a Qt option, so it stays.
    EXPECT_EQ(gui::ownWords({"-platform", "offscreen", "--port", "sim", "-reverse", "--ini", "x"}),
              (std::vector<std::string>{"--port", "sim", "--ini", "x"}));
    EXPECT_EQ(gui::ownWords({"-h"}), (std::vector<std::string>{"-h"}));
}

} // namespace
} // namespace kivo::test
