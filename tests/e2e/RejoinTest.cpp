// SPDX-License-Identifier: GPL-3.0-or-later
// kivo-cli serve --reconnect keeps its line through a converter that goes away and comes back:
// it says when the line went, tries the port again and comes up again once the device answers.
#include "tests/e2e/SimulatedQuadrix.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

class Rejoin : public ::testing::Test {
protected:
    void startDevice() { sim = startSimOnTcp(tcpPort, dir.file("sim.out").string(), log()); }

    std::vector<std::string> ownerWords(const std::string& action) const
    {
        return {"--ini", dir.file("Kivo.ini").string(), "--port", port, action};
    }

    std::string log() const { return dir.file("quadrix.log").string(); }
    std::string ownerErr() const { return dir.read("owner.err"); }

    TempDir dir;
    ScopedVariable runtime{"XDG_RUNTIME_DIR", dir.path().string()};
    int tcpPort = freeTcpPort();
    std::string port = "tcp:127.0.0.1:" + std::to_string(tcpPort);
    std::unique_ptr<ChildProcess> sim;
};

TEST_F(Rejoin, OwnerRejoinsARestartedConverterAndServesOn)
{
    startDevice();
    std::vector<std::string> words = ownerWords("serve");
    words.insert(words.begin(), {"--reconnect", "--trace", dir.file("trace.txt").string()});
    ChildProcess owner(KIVO_CLI_PATH, words, dir.file("owner.out").string(),
                       dir.file("owner.err").string());
    ASSERT_TRUE(waitUntil([&] { return dir.read("owner.out").starts_with("serving "); }, 10'000))
        << ownerErr();

    ASSERT_TRUE(sim->kill());
    ASSERT_TRUE(
        waitUntil([&] { return ownerErr().find("Line lost at ") != std::string::npos; }, 5000))
        << "the loss is said while the owner waits for runs";
    // Down long enough for a try to find nothing there.
    ASSERT_TRUE(waitUntil(
        [&] { return ownerErr().find("Connection refused") != std::string::npos; }, 5000));
    const ProgramRun whileLost = runProgram(KIVO_CLI_PATH, ownerWords("status"));
    EXPECT_EQ(whileLost.status, 1);
    EXPECT_THAT(whileLost.err, HasSubstr("is lost; its owner is trying it again"));

    startDevice();
    // A start-up after the gap: the device's echo turned off again. How soon it comes is the
    // pause schedule's, which the owner's own tests step through on a manual clock.
    const auto startedAgain = [&] {
        const std::string trace = dir.read("trace.txt");
        const std::size_t gap = trace.find("# Line rejoined at ");
        return gap != std::string::npos && trace.find(" > echo off\\n", gap) != std::string::npos;
    };
    ASSERT_TRUE(waitUntil(startedAgain, 10'000)) << ownerErr();

    const ProgramRun status = runProgram(KIVO_CLI_PATH, ownerWords("status"));
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_THAT(status.out, StartsWith("Quadrix: 10 windows"));
    EXPECT_THAT(
        dir.read("trace.txt"),
        MatchesRegex("(.|\n)* > echo off\\\\n\n(.|\n)*# Line lost at [0-9:]{8}\n"
                     "(.|\n)*# Line rejoined at [0-9:]{8}\n(.|\n)* > echo off\\\\n\n(.|\n)*"))
        << "a start-up before the gap and another after it";
    const ProgramRun second = runProgram(KIVO_CLI_PATH, ownerWords("serve"));
    EXPECT_THAT(second.err, HasSubstr("is in use by kivo-cli (pid")) << "the lock was taken again";
    EXPECT_EQ(owner.stop(), 143);
}

TEST_F(Rejoin, OwnerWaitingForItsLineEndsInOrderOnSigterm)
{
    startDevice();
    std::vector<std::string> words = ownerWords("serve");
    words.insert(words.begin(), "--reconnect");
    ChildProcess owner(KIVO_CLI_PATH, words, dir.file("owner.out").string(),
                       dir.file("owner.err").string());
    ASSERT_TRUE(waitUntil([&] { return dir.read("owner.out").starts_with("serving "); }, 10'000));
    ASSERT_TRUE(sim->kill());
    ASSERT_TRUE(
        waitUntil([&] { return ownerErr().find("trying again") != std::string::npos; }, 5000));
    EXPECT_EQ(owner.stop(), 143);
    // The port is free again: a run of its own opens it once the converter is back.
    startDevice();
    const ProgramRun run = runProgram(KIVO_CLI_PATH, ownerWords("status"));
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Rejoin, WithoutReconnectTheOwnerEndsWithTheLine)
{
    startDevice();
    ChildProcess owner(KIVO_CLI_PATH, ownerWords("serve"), dir.file("owner.out").string(),
                       dir.file("owner.err").string());
    ASSERT_TRUE(waitUntil([&] { return dir.read("owner.out").starts_with("serving "); }, 10'000));
    ASSERT_TRUE(sim->kill());
    EXPECT_EQ(owner.waitFor(5000), 1);
    EXPECT_THAT(ownerErr(), HasSubstr("no longer has a reliable connection"));
    for (const auto& left : std::filesystem::directory_iterator(dir.path() / "kivo"))
        EXPECT_NE(left.path().extension(), ".socket") << "the owner's socket outlived it";
}

TEST(RejoinArguments, OneShotRunRefusesReconnect)
{
    const ProgramRun run = runProgram(KIVO_CLI_PATH, {"--port", "sim", "--reconnect", "status"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "kivo-cli: --reconnect goes with serve only: a single run ends with its line\n");
}

} // namespace
} // namespace kivo::test
