// SPDX-License-Identifier: GPL-3.0-or-later
// kivo-cli serve owns a line for the user's other runs: a run for its port is carried out by
// the owner between its other runs and reads, prints and ends as it would have alone.
#include "tests/e2e/SimulatedQuadrix.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every start-up turns the device's echo off, once.
constexpr const char* startUpMark = "echo off\\n";

// Members are built in declaration order, so dir exists before runtime takes its path, and they
// are destroyed in reverse, so the owner and then the simulator end before XDG_RUNTIME_DIR is
// restored and the folder is removed.
class SharedLine : public ::testing::Test {
protected:
    // A fresh simulated Quadrix on the pseudo-terminal at port().
    void startDevice()
    {
        // The old simulator is ended before its log is removed and a new one takes the same link,
        // so after a second startDevice() the log holds only what the new device receives; this is
        // why startUps() sees no start-ups from earlier runs.
        sim.reset();
        std::filesystem::remove(log());
        sim = startSimOnPty(port(), log());
    }

    // kivo-cli serve for port(); returns once it takes runs.
    void startOwner(std::vector<std::string> options = {})
    {
        // The ini and port go in front and "serve" goes last, so options the caller gives sit
        // between them and the action stays the final word.
        options.insert(options.begin(), {"--ini", ini(), "--port", port()});
        options.push_back("serve");
        owner = std::make_unique<ChildProcess>(
            KIVO_CLI_PATH, options, dir.file("owner.out").string(), dir.file("owner.err").string());
        // The wait's result is not checked here; the assertion below reports a missing "serving"
        // line together with the owner's standard error.
        waitUntil([&] { return dir.read("owner.out").starts_with("serving "); }, 10'000);
        ASSERT_THAT(dir.read("owner.out"), StartsWith("serving " + port() + " at "))
            << dir.read("owner.err");
    }

    // One run of kivo-cli against this test's ini and port, carried out to its end; the caller's
    // words follow the ini and port.
    ProgramRun cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--ini", ini(), "--port", port()});
        return runProgram(KIVO_CLI_PATH, args);
    }

    // The log is read again on each call, so this reflects every command the device has received
    // up to now.
    std::vector<std::string> commands() const { return loggedCommands(dir.read("quadrix.log")); }
    long startUps() const
    {
        const std::vector<std::string> sent = commands();
        // Only entries exactly equal to the escaped start-up mark count, which works because
        // loggedCommands has already stripped each line's time stamp.
        return std::count(sent.begin(), sent.end(), startUpMark);
    }

    // The path in the temporary folder where the simulator links its pseudo-terminal's slave side,
    // used as the port name.
    std::string port() const { return dir.file("quadrix").string(); }
    std::string log() const { return dir.file("quadrix.log").string(); }
    std::string ini() const { return dir.file("Kivo.ini").string(); }

    TempDir dir;
    ScopedVariable runtime{"XDG_RUNTIME_DIR", dir.path().string()};
    std::unique_ptr<ChildProcess> sim;
    std::unique_ptr<ChildProcess> owner;
};

// Runs that report, that change the layout and that fail, each in both of its outputs.
const std::vector<std::vector<std::string>> runs{
    {"status", "--json"},        {"arrange", "grid"},
    {"windows", "off", "3"},     {"place", "3", "0", "0", "100", "100"},
    {"send", "wsr 99", "wsr 3"}, {"status"},
};

// Each run goes first alone against one device, then through an owner against a fresh device whose
// log starts empty, and the results are compared run by run.
TEST_F(SharedLine, RunsThroughTheOwnerPrintAndEndAsAloneWithOneStartUp)
{
    startDevice();
    std::vector<ProgramRun> alone;
    for (const auto& run : runs)
        alone.push_back(cli(run));

    startDevice();
    startOwner();
    // alone and runs share their order, so index i pairs each served run with the same run done
    // alone.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ProgramRun served = cli(runs[i]);
        SCOPED_TRACE(runs[i].front());
        EXPECT_EQ(served.status, alone[i].status) << served.err;
        EXPECT_EQ(served.out, alone[i].out);
        EXPECT_EQ(served.err, alone[i].err);
    }
    // Served runs add no start-up of their own, so the fresh log holds the owner's one.
    EXPECT_EQ(startUps(), 1) << "the owner's start-up only";
    // 143 is the 128 + 15 status of a process ended by SIGTERM.
    EXPECT_EQ(owner->stop(), 143);
    EXPECT_EQ(commands().back(), "echo on\\n") << "the owner gave the Quadrix its echo back";
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("owner.err"))) << dir.read("owner.err");
}

// The shell changes into the test folder, so the relative Kivo.ini and commands.txt resolve
// against where each run starts, and the second run reads "wsr 4" through a pipe on its standard
// input.
TEST_F(SharedLine, SendReadsItsInputWhereItRunsNotWhereTheOwnerDoes)
{
    startDevice();
    startOwner();
    dir.write("commands.txt", "wsr 3\n");
    const ProgramRun run = runProgram(
        "/bin/sh", {"-c", "cd '" + dir.path().string() +
                              "' && '" KIVO_CLI_PATH "' --ini Kivo.ini --port '" + port() +
                              "' send --file commands.txt && echo 'wsr 4' | '" KIVO_CLI_PATH
                              "' --ini Kivo.ini --port '" +
                              port() + "' send -"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The first line answers the file's "wsr 3", the second the piped "wsr 4".
    EXPECT_EQ(run.out, "3 0 0 720 480\n4 0 0 640 480\n");
}

TEST_F(SharedLine, RunTheOwnerCannotCarryOutAsAskedIsRefusedWithTwo)
{
    startDevice();
    startOwner();
    // Counted first, so the check at the end shows that neither refused run sent anything.
    const std::size_t before = commands().size();
    const ProgramRun traced = cli({"--trace", dir.file("t.txt").string(), "status"});
    EXPECT_EQ(traced.status, 2);
    EXPECT_THAT(traced.err, HasSubstr("give --trace to kivo-cli serve"));
    // An empty ini file at another path, so the run names an ini different from the owner's.
    dir.write("Other.ini", "");
    const ProgramRun otherIni = runProgram(
        KIVO_CLI_PATH, {"--ini", dir.file("Other.ini").string(), "--port", port(), "status"});
    EXPECT_EQ(otherIni.status, 2);
    EXPECT_THAT(otherIni.err, HasSubstr("is served with the ini file " + ini()));
    EXPECT_EQ(commands().size(), before) << "nothing went to the Quadrix";
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("owner.err")))
        << "a refused run is told to its own program, not to the owner's log: "
        << dir.read("owner.err");
}

TEST_F(SharedLine, SecondOwnerOfAPortIsRefusedAndTheFirstServesOn)
{
    startDevice();
    startOwner();
    const ProgramRun second = cli({"serve"});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err, StartsWith("kivo-cli: " + port() + " is in use by kivo-cli (pid "));
    // The first owner still carries out runs after refusing the second.
    EXPECT_EQ(cli({"status"}).status, 0);
}

TEST_F(SharedLine, OwnerThatEndsLeavesThePortToTheNextRun)
{
    startDevice();
    startOwner();
    // Unlike stop(), this ends the owner without letting it finish in order; the next run must
    // still get the port.
    ASSERT_TRUE(owner->kill());
    const ProgramRun run = cli({"send", "wsr 3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3 0 0 720 480\n");
}

// A looping presentation never ends of itself: stopping the run that handed it over stops it
// at its next shot, and the owner takes the next run.
TEST_F(SharedLine, LoopingPlayStopsWithTheRunThatHandedItOver)
{
    // Two shots of 300 ms each, showing window 1 and then window 3, with the Loop flag stored off,
    // so --loop alone makes it repeat.
    dir.write("Kivo.ini", presentationIni("Show", {300, 300}, {1, 3}));
    startDevice();
    startOwner();
    ChildProcess player(KIVO_CLI_PATH,
                        {"--ini", ini(), "--port", port(), "play", "Show", "--loop"});
    const auto shots = [&] {
        const std::vector<std::string> sent = commands();
        return std::count(sent.begin(), sent.end(), allWindowsOff);
    };
    // A third start of a shot means the two-shot presentation has begun a second round.
    waitUntil([&] { return shots() >= 3; }, 10'000);
    ASSERT_GE(shots(), 3) << "the loop went round";
    // 130 is the 128 + 2 status of a process ended by SIGINT.
    EXPECT_EQ(player.stop(SIGINT), 130);
    const ProgramRun after = cli({"send", "wsr 3"});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, "3 0 0 720 480\n");
    // Counted after the stop, then 800 ms passes, longer than both shots together, so a loop still
    // running would log another shot.
    const long played = shots();
    ::usleep(800'000);
    EXPECT_EQ(shots(), played) << "no shot after the run was stopped";
}

TEST_F(SharedLine, RunWithWaitTakesThePortOnceItIsFree)
{
    startDevice();
    // The test plays another program holding the terminal; O_NOCTTY keeps the test from taking it
    // as its controlling terminal.
    const int terminalProgram = ::open(port().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // LOCK_NB makes this fail at once rather than block if something already holds the lock.
    ASSERT_EQ(::flock(terminalProgram, LOCK_EX | LOCK_NB), 0);
    // With a wait of zero the run gives up straight away and ends with status 1.
    EXPECT_EQ(cli({"--wait", "0", "send", "wsr 3"}).status, 1);
    ChildProcess waiting(KIVO_CLI_PATH,
                         {"--ini", ini(), "--port", port(), "--wait", "20", "send", "wsr 3"});
    ::usleep(300'000);
    EXPECT_THAT(commands(), ::testing::IsEmpty()) << "nothing goes out while the port is held";
    ::close(terminalProgram);
    EXPECT_EQ(waiting.waitFor(20'000), 0);
}

} // namespace
} // namespace kivo::test
