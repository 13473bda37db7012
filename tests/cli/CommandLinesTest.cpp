// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLines.h"
#include "cli/CliArguments.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kivo::cli {
namespace {

// One script text and what parsing it must give. Every case expects either a list of commands with
// an empty error, or an empty list with an error, because a script with one bad line is refused
// whole.
struct ScriptCase {
    const char* name;
    std::string text;
    std::vector<std::string> commands;
    std::string error;
};

// Prints only the case name in test output, because the script text may hold control bytes that
// would garble the report.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class CommandLinesText : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(CommandLinesText, GivesACommandALineOrNamesTheLineThatCannotBeSent)
{
    // The second argument is only the name that errors use for the input, so each expected error
    // below names "cmds.txt" whatever the text held. A script gives either commands and an empty
    // error, or no command at all and an error.
    const CommandLines script = parseCommandLines(GetParam().text, "cmds.txt");
    EXPECT_EQ(script.commands, GetParam().commands);
    EXPECT_EQ(script.error, GetParam().error);
}

// A line of exactly longestCommandLine characters, which the "longestLine" case accepts; one more
// character, as in "lineTooLong", is refused with the 1024 the error message quotes.
const std::string longest(longestCommandLine, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLinesText,
    ::testing::Values(
        ScriptCase{"inOrder", "id\nwsr 3\n", {"id", "wsr 3"}, ""},
        ScriptCase{"lastLineWithoutLineFeed", "id\nwsr 3", {"id", "wsr 3"}, ""},
        ScriptCase{"crLfLineEnds", "id\r\nwsr 3\r\n", {"id", "wsr 3"}, ""},
        ScriptCase{"crAtTheEnd", "id\r", {"id"}, ""},
        ScriptCase{"blankLinesSkipped", "\n  \n\t\r\nid\n\n", {"id"}, ""},
        ScriptCase{"blanksAroundKept", " win 3 on\t\n", {" win 3 on\t"}, ""},
        ScriptCase{"notAsciiIsNoControl", "desc 3 Caf\xc3\xa9\n", {"desc 3 Caf\xc3\xa9"}, ""},
        ScriptCase{"longestLine", longest + "\r\n", {longest}, ""},
        ScriptCase{"lineTooLong",
                   "id\n\n" + longest + "y\nwsr 3\n",
                   {},
                   "line 3 of cmds.txt is longer than the 1024 characters the Quadrix takes; "
                   "nothing was sent"},
        ScriptCase{"escapeSequence",
                   "id\nwsr\x1b[2J 3\n",
                   {},
                   "line 2 of cmds.txt holds a control character (\\x1B); nothing was sent"},
        ScriptCase{"carriageReturnInside",
                   "win 3\roff\n",
                   {},
                   "line 1 of cmds.txt holds a control character (\\r); nothing was sent"},
        ScriptCase{"zeroByte",
                   std::string("id\0\n", 4),
                   {},
                   "line 1 of cmds.txt holds a control character (\\x00); nothing was sent"},
        ScriptCase{"delete",
                   "id\nbaud\x7f\n",
                   {},
                   "line 2 of cmds.txt holds a control character (\\x7F); nothing was sent"},
        ScriptCase{"empty", "", {}, "cmds.txt holds no command; nothing was sent"},
        ScriptCase{"blankOnly", "\r\n \n", {}, "cmds.txt holds no command; nothing was sent"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream that does not end is cut where the reading stopped: a bad line before the cut is
// named, otherwise the size is, and the line cut in two is never judged as a line.
TEST(CommandLinesText, MoreThanTheLargestScriptIsRefusedWhole)
{
    // Appends "id\n" until the text is larger than largestCommandInput, so it ends up one to three
    // bytes over the limit and still ends with a line feed.
    std::string text;
    while (text.size() <= largestCommandInput)
        text += "id\n";
    // Adds a line of the longest allowed length with no line feed after it, so the input is cut
    // inside a line; both inputs must give the same size error.
    const std::string cutInALine = text + longest;
    for (const std::string& input : {text, cutInALine}) {
        const CommandLines script = parseCommandLines(input, "standard input");
        EXPECT_TRUE(script.commands.empty());
        EXPECT_EQ(script.error,
                  "standard input holds more than 4 MiB of commands; nothing was sent");
    }
    const CommandLines binary = parseCommandLines("id\n\x01" + text, "standard input");
    EXPECT_EQ(binary.error,
              "line 2 of standard input holds a control character (\\x01); nothing was sent");
}

TEST(CommandInput, AFileThatCannotBeReadIsNamedWithWhy)
{
    const test::TempDir dir;
    dir.write("cmds.txt", "id\r\nwsr 3\n");
    // The text comes back byte for byte, CRLF included; splitting it into lines is left to
    // parseCommandLines.
    EXPECT_EQ(readCommandInput(dir.file("cmds.txt").string()).text, "id\r\nwsr 3\n");
    // A missing file gives an error with the path and the system's reason text, not an empty
    // script.
    const CommandInput missing = readCommandInput(dir.file("none.txt").string());
    EXPECT_EQ(missing.error, "cannot read the commands from " + dir.file("none.txt").string() +
                                 ": No such file or directory");
    // Reading a directory fails with its own reason instead of giving an empty text.
    EXPECT_EQ(readCommandInput(dir.path().string()).error,
              "cannot read the commands from " + dir.path().string() + ": Is a directory");
}

// One set of operands for send and what parsing must give. file is the expected commandFile: "-"
// means standard input, and std::nullopt means no file. The other fields are checked only when
// error is empty.
struct SendCase {
    const char* name;
    std::vector<std::string> words; // after "send"
    std::vector<std::string> commands;
    std::optional<std::string> file;
    bool raw;
    std::string error;
};

void PrintTo(const SendCase& c, std::ostream* out) { *out << c.name; }

class SendOperands : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendOperands, TakeCommandsFromTheLineOrFromOneFileNeverBoth)
{
    std::vector<std::string> words{"send"};
    // Puts "send" in front, so each case lists only the words after the action.
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    const ParsedArguments parsed = parseArguments(words);
    EXPECT_EQ(parsed.error, GetParam().error);
    // When parsing fails, the commands, file and raw values are left unchecked.
    if (!GetParam().error.empty())
        return;
    EXPECT_EQ(parsed.arguments.commands, GetParam().commands);
    EXPECT_EQ(parsed.arguments.commandFile, GetParam().file);
    EXPECT_EQ(parsed.arguments.raw, GetParam().raw);
}

// Options count only before the first command; after it, "--file x" is taken as two more commands.
// A "-" after a command is still refused, as standard input takes no other command. Command
// numbers in errors count from 1 among the commands, so "win 3 off\nfactory" is command 2.
// "--file=" with an empty name is refused like a missing name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendOperands,
    ::testing::Values(
        SendCase{"standardInput", {"-"}, {}, "-", false, ""},
        SendCase{"rawStandardInput", {"--raw", "-"}, {}, "-", true, ""},
        SendCase{"file", {"--file", "cmds.txt"}, {}, "cmds.txt", false, ""},
        SendCase{"fileJoined", {"--file=cmds.txt", "--raw"}, {}, "cmds.txt", true, ""},
        SendCase{"fileDash", {"--file", "-"}, {}, "-", false, ""},
        SendCase{"optionsAfterACommandAreCommands",
                 {"id", "--file", "-"},
                 {},
                 std::nullopt,
                 false,
                 "send - reads its commands from standard input and takes no other command"},
        SendCase{"fileAfterACommandIsACommand",
                 {"id", "--file", "x"},
                 {"id", "--file", "x"},
                 std::nullopt,
                 false,
                 ""},
        SendCase{"fileAndCommands",
                 {"--file", "cmds.txt", "id"},
                 {},
                 std::nullopt,
                 false,
                 "send takes its commands from the command line or from cmds.txt, not both"},
        SendCase{"standardInputAndCommands",
                 {"-", "id"},
                 {},
                 std::nullopt,
                 false,
                 "send - reads its commands from standard input and takes no other command"},
        SendCase{"twoFiles",
                 {"--file", "a", "--file", "b"},
                 {},
                 std::nullopt,
                 false,
                 "send takes one --file"},
        SendCase{"fileWithoutName",
                 {"--raw", "--file"},
                 {},
                 std::nullopt,
                 false,
                 "--file needs a file name, or - for standard input"},
        SendCase{"fileEmptyName",
                 {"--file="},
                 {},
                 std::nullopt,
                 false,
                 "--file needs a file name, or - for standard input"},
        SendCase{"commandWithALineFeed",
                 {"id", "win 3 off\nfactory"},
                 {},
                 std::nullopt,
                 false,
                 "send's command 2 holds a control character (\\n)"},
        SendCase{"commandTooLong",
                 {std::string(longestCommandLine + 1, 'x')},
                 {},
                 std::nullopt,
                 false,
                 "send's command 1 is longer than the 1024 characters the Quadrix takes"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kivo::cli
