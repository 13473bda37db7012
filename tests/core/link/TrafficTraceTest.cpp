// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedLink.h"
#include "tests/support/TempDir.h"

#include "core/link/TracingLink.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace kivo::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// One parsed trace line: its time in milliseconds, and everything after the first space, which is
// the direction mark and the escaped bytes.
struct TraceLine {
    double ms;
    std::string rest;
};

std::vector<TraceLine> traceLines(const std::string& text)
{
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Every line must have the form "<ms with three decimals> <direction> <bytes>". std::stod
        // stops at the space, so "12.345 > id\n" gives 12.345 and "> id\n".
        EXPECT_THAT(line, MatchesRegex("[0-9]+\\.[0-9]{3} [<>] .*"));
        lines.push_back({std::stod(line), line.substr(line.find(' ') + 1)});
    }
    return lines;
}

class TracingLinkTest : public ::testing::Test {
protected:
    TempDir dir;
    TrafficTrace trace;
    // `owned` and `scripted` are declared before `link`, so both are set before `link` takes the
    // object. Moving the unique_ptr moves only ownership, so `scripted` still refers to the same
    // ScriptedLink.
    std::unique_ptr<ScriptedLink> owned = std::make_unique<ScriptedLink>();
    ScriptedLink& scripted = *owned;
    TracingLink link{std::move(owned), trace};
    std::array<char, Link::maxReadSize> buffer{};
};

TEST_F(TracingLinkTest, EveryChunkBothWaysIsALineWithItsTimeAndDirection)
{
    std::string error;
    ASSERT_TRUE(trace.start(dir.file("trace.txt").string(), error)) << error;
    // Writes are traced with ">" and reads with "<". Bytes outside text are escaped, with hex
    // digits in upper case.
    trace.portOpened();
    link.write("wsr 3\n");
    scripted.queue("3 0 0 720 480\r\n");
    // An empty chunk is still a read through the link, but it adds no trace line. That is why
    // three reads give only three lines.
    scripted.queue({});
    scripted.queue("\x01\xff> ");
    for (int read = 0; read < 3; ++read)
        link.read(buffer);
    const auto lines = traceLines(dir.read("trace.txt"));
    ASSERT_EQ(lines.size(), 3u) << "an empty read is no traffic";
    EXPECT_EQ(lines[0].rest, "> wsr 3\\n");
    EXPECT_EQ(lines[1].rest, "< 3 0 0 720 480\\r\\n");
    EXPECT_EQ(lines[2].rest, "< \\x01\\xFF> ");
    // Times are read from one clock, so they never go backwards between lines written in order.
    EXPECT_LE(lines[0].ms, lines[1].ms);
    EXPECT_LE(lines[1].ms, lines[2].ms);
}

TEST_F(TracingLinkTest, NothingIsWrittenOnceStoppedOrWhereTheFileCannotBeMade)
{
    std::string error;
    // A directory cannot be opened as a trace file. The error names the path, and the trace stays
    // off.
    EXPECT_FALSE(trace.start(dir.path().string(), error)) << "a directory is no trace file";
    EXPECT_THAT(error, HasSubstr(dir.path().string()));
    EXPECT_FALSE(trace.isOn());
    // The writes while the trace is off and after stop reach the device untraced. Only the middle
    // "id" is in the file.
    link.write("id\n");

    ASSERT_TRUE(trace.start(dir.file("trace.txt").string(), error));
    link.write("id\n");
    trace.stop();
    link.write("baud\n");
    EXPECT_EQ(traceLines(dir.read("trace.txt")).size(), 1u);
    EXPECT_THAT(scripted.writes, ElementsAre("id\n", "id\n", "baud\n"));
}

TEST_F(TracingLinkTest, ATraceThatCannotBeWrittenIsReportedOnceAndStops)
{
    std::vector<std::string> failures;
    trace.setFailureHandler([&failures](const std::string& why) { failures.push_back(why); });
    std::string error;
    // /dev/full accepts the open, and only a write fails, with ENOSPC.
    ASSERT_TRUE(trace.start("/dev/full", error)) << "a full disk is found only on writing";
    link.write("id\n");
    link.write("baud\n");
    // The failure handler is called once. The trace then turns itself off, so the second write
    // does not report again.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], AllOf(HasSubstr("/dev/full"), HasSubstr("No space left")));
    EXPECT_EQ(trace.failure(), failures[0]);
    EXPECT_FALSE(trace.isOn());
    EXPECT_THAT(scripted.writes, ElementsAre("id\n", "baud\n")) << "the device still gets all";
}

// "-" is standard error, never a file of that name; stopping the trace leaves the program's
// standard error open.
TEST_F(TracingLinkTest, DashTracesToStandardErrorAndLeavesItOpenWhenStopped)
{
    std::string error;
    ::testing::internal::CaptureStderr();
    // Stderr is captured before the trace starts, so the trace line lands in the capture. The
    // ASSERT waits until the capture has ended, so a failure cannot leave stderr captured.
    const bool started = trace.start("-", error);
    link.write("id\n");
    trace.stop();
    // If stop had closed standard error this line would be lost. Its presence after the trace line
    // shows stop leaves stderr open.
    std::fputs("kivo: after the trace\n", stderr);
    const std::string written = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << error;
    EXPECT_THAT(written, MatchesRegex("[0-9]+\\.[0-9]{3} > id\\\\n\nkivo: after the trace\n"));
    EXPECT_FALSE(std::filesystem::exists("-"));
}

} // namespace
} // namespace kivo::test
