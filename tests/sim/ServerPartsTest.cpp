// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of quadrix-sim outside the device: options, the command log, fixed replies.
#include "sim/CommandLog.h"
#include "sim/FixedReplies.h"
#include "sim/ServerOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::sim::test {
namespace {

using ::testing::HasSubstr;

// Passes only options, with no program name in front, so the parser must read from the first
// element. The span points into args, which lives until the end of the full expression that calls
// this.
std::optional<ServerOptions> parse(const std::vector<const char*>& args, std::string& error)
{
    return ServerOptions::parse(std::span<const char* const>(args.data(), args.size()), error);
}

// Every option is given a non-default value so that each field has to come from its own flag.
// "--page-lines=12" shows the NAME=VALUE form works alongside the separate-value form, -1 is taken
// for --autosync-ms, and a value containing a space arrives as one argument.
TEST(ServerOptionsTest, ReadsEveryOption)
{
    std::string error;
    const std::optional<ServerOptions> o = parse({"--pty",
                                                  "/tmp/q",
                                                  "--log",
                                                  "l.txt",
                                                  "--baud",
                                                  "9600",
                                                  "--latency",
                                                  "15",
                                                  "--page-lines=12",
                                                  "--windows",
                                                  "4",
                                                  "--silent-after",
                                                  "30",
                                                  "--replies",
                                                  "r.txt",
                                                  "--autosync-ms",
                                                  "-1",
                                                  "--factory-reply",
                                                  "banner",
                                                  "--misbehave",
                                                  "vanish",
                                                  "--misbehave-from",
                                                  "ck on"},
                                                 error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ptyPath, "/tmp/q");
    EXPECT_EQ(o->logPath, "l.txt");
    EXPECT_EQ(o->baud, 9600);
    EXPECT_EQ(o->latencyMs, 15);
    EXPECT_EQ(o->pageLines, 12);
    EXPECT_EQ(o->windows, 4);
    EXPECT_EQ(o->silentAfter, 30);
    EXPECT_EQ(o->repliesPath, "r.txt");
    EXPECT_EQ(o->autosyncMs, -1);
    EXPECT_EQ(o->factoryReply, FactoryReply::banner);
    EXPECT_EQ(o->misbehaviour, Misbehaviour::vanish);
    EXPECT_EQ(o->misbehaveFrom, "ck on");
    // With only --pty given, the TCP port stays at 0.
    EXPECT_EQ(o->tcpPort, 0);
}

// When --factory-reply is not given, the result is FactoryReply::prompt.
TEST(ServerOptionsTest, FactoryReplyAsksWhenNotTold)
{
    std::string error;
    const std::optional<ServerOptions> o = parse({"--pty", "/tmp/q"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->factoryReply, FactoryReply::prompt);
}

// name becomes the test's name; help and version are the flags the parse must report for args.
struct FlagCase {
    const char* name;
    std::vector<const char*> args;
    bool help;
    bool version;
};

class ServerFlagTest : public ::testing::TestWithParam<FlagCase> {};

// --help and --version take no value and need neither --pty nor --tcp.
TEST_P(ServerFlagTest, NeedsNothingElse)
{
    std::string error;
    const std::optional<ServerOptions> o = parse(GetParam().args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->help, GetParam().help);
    EXPECT_EQ(o->version, GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerFlagTest,
    ::testing::Values(FlagCase{"Help", {"--help"}, true, false},
                      FlagCase{"Version", {"--version"}, false, true},
                      FlagCase{"VersionBeforeAnOption", {"--version", "--pty", "p"}, false, true},
                      FlagCase{
                          "VersionAfterAnOption", {"--windows", "4", "--version"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// complaint only has to appear somewhere in the error, so some cases check just the start of a
// longer message.
struct BadOptions {
    const char* name;
    std::vector<const char*> args;
    const char* complaint;
};

class BadServerOptionsTest : public ::testing::TestWithParam<BadOptions> {};

// A refused command line must give no options, an error holding the complaint, and an error with
// no newline in it.
TEST_P(BadServerOptionsTest, OneClearLine)
{
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, error));
    EXPECT_THAT(error, HasSubstr(GetParam().complaint));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The windows count must be even, from 2 to 10. Enum values match case-sensitively, so "Banner" is
// refused, and the refusal quotes the value it was given. A port above 65535 is refused. An empty
// path counts as a value that is there but refused, not as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadServerOptionsTest,
    ::testing::Values(
        BadOptions{"AutosyncBelowNever",
                   {"--pty", "/tmp/q", "--autosync-ms", "-2"},
                   "-1 (never locks) or 0 to 600000"},
        BadOptions{"NoEndpoint", {"--windows", "4"}, "exactly one of --pty PATH and --tcp PORT"},
        BadOptions{"BothEndpoints", {"--pty", "p", "--tcp", "5000"}, "exactly one"},
        BadOptions{"Unknown", {"--pty", "p", "--colour", "red"}, "unknown option --colour"},
        BadOptions{"MissingValue", {"--pty"}, "--pty needs a value"},
        BadOptions{"Stray", {"pty"}, "pty is not an option"},
        BadOptions{
            "OddWindows", {"--pty", "p", "--windows", "5"}, "--windows must be 2, 4, 6, 8 or 10"},
        BadOptions{"WindowsNotANumber", {"--pty", "p", "--windows", "ten"}, "--windows must be"},
        BadOptions{"Port", {"--tcp", "70000"}, "--tcp must be a port"},
        BadOptions{"Baud", {"--pty", "p", "--baud", "1000"}, "--baud must be"},
        BadOptions{"PageLines", {"--pty", "p", "--page-lines", "-1"}, "--page-lines must be"},
        BadOptions{"SilentAfter", {"--pty", "p", "--silent-after", "x"}, "--silent-after must be"},
        BadOptions{"EmptyPath", {"--pty", ""}, "--pty needs a non-empty value"},
        BadOptions{"FactoryReply",
                   {"--pty", "p", "--factory-reply", "Banner"},
                   "--factory-reply must be prompt, banner or none, not \"Banner\""},
        BadOptions{"Misbehave",
                   {"--pty", "p", "--misbehave", "noisy"},
                   "--misbehave must be silent, error, garbage, nan, huge, negative or vanish, "
                   "not \"noisy\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct LatencyCase {
    const char* name;
    const char* value;
    // Nothing when the value is refused.
    std::optional<int> milliseconds;
};

class LatencyOptionTest : public ::testing::TestWithParam<LatencyCase> {};

// Every refused latency value gets the same exact message, whatever is wrong with it.
TEST_P(LatencyOptionTest, TakesWholeMillisecondsUpToAMinute)
{
    std::string error;
    const std::optional<ServerOptions> o =
        parse({"--pty", "p", "--latency", GetParam().value}, error);
    if (GetParam().milliseconds) {
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->latencyMs, *GetParam().milliseconds);
    } else {
        EXPECT_FALSE(o);
        EXPECT_EQ(error, "--latency must be a whole number of milliseconds from 0 to 60000");
    }
}

// The range is 0 to 60000 inclusive. The twenty-digit "Huge" value must be refused rather than
// wrap around to something in range.
INSTANTIATE_TEST_SUITE_P(
    Values, LatencyOptionTest,
    ::testing::Values(
        LatencyCase{"Zero", "0", 0}, LatencyCase{"Some", "250", 250},
        LatencyCase{"AMinute", "60000", 60000}, LatencyCase{"OverAMinute", "60001", std::nullopt},
        LatencyCase{"Negative", "-1", std::nullopt}, LatencyCase{"Fraction", "2.5", std::nullopt},
        LatencyCase{"WithUnit", "20ms", std::nullopt}, LatencyCase{"Empty", "", std::nullopt},
        LatencyCase{"Huge", "99999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// With no --latency flag the latency is 0.
TEST(LatencyOptionTest, DefaultsToNone)
{
    std::string error;
    const std::optional<ServerOptions> o = parse({"--pty", "p"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->latencyMs, 0);
}

struct LogCase {
    const char* name;
    // Raw bytes to log; they may include NUL, so cases that need one build the string with an
    // explicit length.
    std::string bytes;
    const char* line;
};

class CommandLogTest : public ::testing::TestWithParam<LogCase> {};

// An entry is the number, one space, then the bytes. \n and \r become backslash letters, other
// control bytes and bytes from 0x7F upward become \x with two uppercase hex digits, and a space is
// kept as is, so " " gives "1532  ".
TEST_P(CommandLogTest, WritesBytesWithEscapes)
{
    EXPECT_EQ(CommandLog::entry(1532, GetParam().bytes), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Bytes, CommandLogTest,
                         ::testing::Values(LogCase{"Line", "wsr 3\n", "1532 wsr 3\\n"},
                                           LogCase{"CarriageReturn", "id\r\n", "1532 id\\r\\n"},
                                           LogCase{"Key", " ", "1532  "},
                                           LogCase{"Control", std::string("\x1b\x00", 2),
                                                   "1532 \\x1B\\x00"},
                                           LogCase{"HighBytes", "\x7f\xff", "1532 \\x7F\\xFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedRepliesTest, ParsesEscapesAndIgnoresBlankLines)
{
    std::string error;
    const std::optional<FixedReplies> r =
        FixedReplies::parse("id\tQ\\r\\n\\tx\\\\y\r\n\nhost \tError\n", error);
    ASSERT_TRUE(r) << error;
    ASSERT_NE(r->find("id"), nullptr);
    EXPECT_EQ(*r->find("id"), "Q\r\n\tx\\y");
    ASSERT_NE(r->find("host"), nullptr);
    EXPECT_EQ(*r->find("host"), "Error");
    EXPECT_EQ(r->find("baud"), nullptr);
}

struct BadRepliesCase {
    const char* name;
    const char* text;
    const char* complaint;
};

class BadFixedRepliesTest : public ::testing::TestWithParam<BadRepliesCase> {};

// The parse fails, and the error names the 1-based number of the offending line.
TEST_P(BadFixedRepliesTest, NamesTheLine)
{
    std::string error;
    EXPECT_FALSE(FixedReplies::parse(GetParam().text, error));
    EXPECT_THAT(error, HasSubstr(GetParam().complaint));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFixedRepliesTest,
    ::testing::Values(BadRepliesCase{"NoTab", "id\tok\nhost Error\n", "line 2: expected"},
                      BadRepliesCase{"NoCommand", "\tok\n", "line 1: expected"},
                      BadRepliesCase{"BadEscape", "id\t\\q\n", "line 1: a backslash"},
                      BadRepliesCase{"TrailingBackslash", "id\tok\\\n", "line 1: a backslash"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened is a failure whose message includes the path it tried.
TEST(FixedRepliesTest, MissingFileIsReported)
{
    std::string error;
    EXPECT_FALSE(FixedReplies::load("/nonexistent/replies.txt", error));
    EXPECT_THAT(error, HasSubstr("/nonexistent/replies.txt"));
}

} // namespace
} // namespace kivo::sim::test
