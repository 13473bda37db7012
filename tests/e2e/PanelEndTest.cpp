// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/SimulatedQuadrix.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;

// Sets an environment variable for the programs a test starts, and puts it back after.
class ScopedVariable {
public:
    // Keeps the name pointer, not a copy, so the name must outlive the object; the string literals
    // used here do.
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        // Records any earlier value for the destructor to restore; a variable unset before leaves
        // old_ empty and is unset again at the end.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Copying is deleted because two copies would each restore the variable, the later one undoing
    // the earlier.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The panel run as its own program against quadrix-sim on a pseudo-terminal, ended from
// outside as a logout, a kill or a dying display server would end it. Panels started here find
// each other only through this test's own folder, so one the developer has open takes no part.
class PanelEnd : public ::testing::Test {
protected:
    // The panel's standard output is thrown away, while its stderr goes to panel.err so failed
    // expectations can show it.
    void startPanel()
    {
        sim = startSimOnPty(dir.file("quadrix").string(), dir.file("quadrix.log").string());
        panel = std::make_unique<ChildProcess>(
            KIVO_PATH,
            std::vector<std::string>{"--port", dir.file("quadrix").string(), "--ini",
                                     dir.file("Kivo.ini").string()},
            "/dev/null", dir.file("panel.err").string());
    }

    std::vector<std::string> commands() const { return loggedCommands(dir.read("quadrix.log")); }

    // Waits until the commands received end with `last`.
    bool waitForLast(const std::vector<std::string>& last, int timeoutMs = 60000) const
    {
        // The limit counts only the 10 ms sleeps, not the time spent reading the log, so the real
        // wait can run past timeoutMs.
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            const std::vector<std::string> sent = commands();
            // Compares the tail of the log: with two expected commands and five logged, it checks
            // the fourth and fifth.
            if (sent.size() >= last.size() &&
                std::equal(last.begin(), last.end(), sent.end() - std::ssize(last)))
                return true;
            ::usleep(10'000);
        }
        return false;
    }

    // Unlike waitForLast, this accepts the command anywhere in the log, within a fixed limit of
    // about 60 s.
    bool waitForCommand(const std::string& command) const
    {
        for (int waited = 0; waited < 60000; waited += 10) {
            const std::vector<std::string> sent = commands();
            if (std::find(sent.begin(), sent.end(), command) != sent.end())
                return true;
            ::usleep(10'000);
        }
        return false;
    }

    // The bring-up ends by asking the device's rate and its echo again.
    bool waitForBringUp() const
    {
        // Waits 300 ms after the final queries, and returns whether they came even when they did
        // not.
        const bool up = waitForLast({"baud\\n", "echo\\n"});
        ::usleep(300'000);
        return up;
    }

    // An orderly end leaves "echo on" as the device's last command within 5 s and the serial
    // section saved at 9600 baud.
    void expectEndedInOrder() const
    {
        EXPECT_TRUE(waitForLast({"echo on\\n"}, 5000))
            << "the device got its echo back; last command: "
            << (commands().empty() ? "none" : commands().back()) << "\n"
            << dir.read("panel.err");
        const std::string ini = dir.read("Kivo.ini");
        EXPECT_THAT(ini, HasSubstr("[SERIALPORT]"));
        EXPECT_THAT(ini, HasSubstr("baudrate=9600"));
    }

    TempDir dir;
    // Declared after dir, so the folder exists when TMPDIR is pointed at it, before any panel
    // starts.
    ScopedVariable sockets{"TMPDIR", dir.path().string()};
    // The offscreen platform lets the panel run with no display server.
    ScopedVariable platform{"QT_QPA_PLATFORM", "offscreen"};
    std::unique_ptr<ChildProcess> sim;
    std::unique_ptr<ChildProcess> panel;
};

struct SignalCase {
    const char* name;
    int signal;
};

class PanelSignal : public PanelEnd, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(PanelSignal, EndsThePanelInOrderWithTheShellsStatus)
{
    startPanel();
    ASSERT_TRUE(waitForBringUp());
    // A panel ended by a signal must exit with 128 plus the signal number, as a shell reports it:
    // SIGTERM, 15, gives 143.
    EXPECT_EQ(panel->stop(GetParam().signal), 128 + GetParam().signal);
    expectEndedInOrder();
}

INSTANTIATE_TEST_SUITE_P(Signals, PanelSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM},
                                           SignalCase{"Hangup", SIGHUP},
                                           SignalCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelEnd, SigtermDuringTheBringUpAbandonsItInOrder)
{
    startPanel();
    // Stops the panel as soon as the first list query appears, partway through its bring-up.
    ASSERT_TRUE(waitForCommand("hlist 1 27\\n"));
    EXPECT_EQ(panel->stop(SIGTERM), 128 + SIGTERM);
    expectEndedInOrder();
    // Fewer than 40 logged commands shows the bring-up went no further once stopped.
    EXPECT_LT(commands().size(), 40u) << "the bring-up stopped at once";
}

TEST_F(PanelEnd, LostDisplayEndsThePanelInOrder)
{
    if (!std::filesystem::exists("/usr/bin/Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
    // Derives a display number from 100 to 899 from the process id: pid 12345 gives 100 + 345 =
    // 445.
    const int number = 100 + static_cast<int>(::getpid() % 800);
    ChildProcess display("/usr/bin/Xvfb", {":" + std::to_string(number), "-nolisten", "tcp"});
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
        ::usleep(10'000);
    const ScopedVariable onDisplay("DISPLAY", ":" + std::to_string(number));
    // Overrides the fixture's offscreen setting until the test body ends, when offscreen comes
    // back before the fixture restores the original.
    const ScopedVariable onX11("QT_QPA_PLATFORM", "xcb");
    startPanel();
    ASSERT_TRUE(waitForBringUp());
    // Killing the display server must end the panel within 10 s.
    EXPECT_TRUE(display.kill());
    EXPECT_TRUE(panel->waitFor(10'000).has_value()) << "the panel ends with its display";
    expectEndedInOrder();
}

} // namespace
} // namespace kivo::test
