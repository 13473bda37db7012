// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArguments.h"
#include "cli/ConsoleReply.h"

#include <gtest/gtest.h>

#include <optional>

namespace kivo::cli {
namespace {

// name becomes the test's name; action, commands and json are compared only when fails is false.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> words;
    std::string action;
    std::vector<std::string> commands;
    bool json;
    bool fails;
};

class ParseArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ParseArguments, ReadsTheActionAndItsCommandsOrRefuses)
{
    const ParsedArguments parsed = parseArguments(GetParam().words);
    // A case counts as failing when error is non-empty, and the error is printed when this
    // expectation does not hold.
    EXPECT_EQ(!parsed.error.empty(), GetParam().fails) << parsed.error;
    if (GetParam().fails)
        return;
    EXPECT_EQ(parsed.arguments.action, GetParam().action);
    EXPECT_EQ(parsed.arguments.commands, GetParam().commands);
    EXPECT_EQ(parsed.arguments.json, GetParam().json);
}

// Options are still read after "send" (both "--port sim" and "--port=sim"), and only the remaining
// words become commands; after "--" every word is a command. An empty or blank command is refused,
// as are "send" with no command, no action, "--port" with no value, and an unknown action. --json
// is accepted only after "status"; given before the action, or with ports or send, the parse
// fails. "status" takes no commands.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseArguments,
    ::testing::Values(
        ArgumentsCase{"send",
                      {"--port", "sim", "send", "wsr 3", "id"},
                      "send",
                      {"wsr 3", "id"},
                      false,
                      false},
        ArgumentsCase{"optionsAfterSendAreOptions",
                      {"send", "--port", "sim", "id", "--port=sim"},
                      "send",
                      {"id"},
                      false,
                      false},
        ArgumentsCase{"optionAfterSendNeedsItsValue", {"send", "id", "--ini"}, "", {}, false, true},
        ArgumentsCase{"wordsAfterDoubleDashAreCommands",
                      {"send", "--", "--ini", "--json"},
                      "send",
                      {"--ini", "--json"},
                      false,
                      false},
        ArgumentsCase{"statusJson", {"status", "--json"}, "status", {}, true, false},
        ArgumentsCase{"sendRaw", {"send", "--raw", "id"}, "send", {"id"}, false, false},
        ArgumentsCase{"emptyCommand", {"send", "id", ""}, "", {}, false, true},
        ArgumentsCase{"blankCommand", {"send", "  "}, "", {}, false, true},
        ArgumentsCase{"ports", {"ports"}, "ports", {}, false, false},
        ArgumentsCase{"sendWithoutCommand", {"send"}, "", {}, false, true},
        ArgumentsCase{"noAction", {"--port", "sim"}, "", {}, false, true},
        ArgumentsCase{"portWithoutName", {"--port"}, "", {}, false, true},
        ArgumentsCase{"jsonWithoutStatus", {"--json", "status"}, "", {}, false, true},
        ArgumentsCase{"jsonWithPorts", {"ports", "--json"}, "", {}, false, true},
        ArgumentsCase{"jsonWithSend", {"send", "id", "--json"}, "", {}, false, true},
        ArgumentsCase{"unknownAction", {"reboot"}, "", {}, false, true},
        ArgumentsCase{"statusTakesNoCommands", {"status", "id"}, "", {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseArguments, WaitIsReadEitherWayAndTheWordsAreKeptForTheLinesOwner)
{
    // --wait appears twice in both spellings; the later value, 30, is the one kept.
    const std::vector<std::string> words{"--wait=5", "send", "--wait", "30", "id"};
    const ParsedArguments parsed = parseArguments(words);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.arguments.waitSeconds, 30);
    EXPECT_EQ(parsed.arguments.commands, std::vector<std::string>{"id"});
    // words holds the command line exactly as given, options included, not only the commands.
    EXPECT_EQ(parsed.arguments.words, words);
}

// A word the command line cannot use is named on one printable line: a terminal's control
// sequences and line feeds in it are written out, not played.
TEST(ParseArguments, NamesAnUnknownWordOnOnePrintableLine)
{
    // The escape byte becomes \x1B with upper-case hex, a line feed becomes \n, and a plain word
    // is only quoted; every message ends with "(see --help)".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"\x1b[2J"}, "unknown argument \"\\x1B[2J\" (see --help)"},
        {{"status", "a\nb"}, "unknown argument \"a\\nb\" (see --help)"},
        {{"ports", "plain"}, "unknown argument \"plain\" (see --help)"}};
    for (const auto& [words, error] : cases)
        EXPECT_EQ(parseArguments(words).error, error);
}

TEST(ParseArguments, HelpWinsOverEverythingElse)
{
    EXPECT_TRUE(parseArguments({"send", "--help"}).arguments.options.help);
    // Help is set even when another word, such as "bogus", would be refused.
    EXPECT_TRUE(parseArguments({"--help", "bogus"}).arguments.options.help);
}

// --version is answered as --help is, before any other word is checked or a port opened.
TEST(ParseArguments, VersionWinsOverEverythingButHelp)
{
    // Each case puts --version somewhere different, including before a word that would otherwise
    // be refused.
    const std::vector<std::vector<std::string>> cases{{"--version"},
                                                      {"--port", "sim", "--version"},
                                                      {"--version", "bogus"},
                                                      {"send", "--version"}};
    for (const std::vector<std::string>& words : cases)
        EXPECT_TRUE(parseArguments(words).arguments.options.version) << words.back();
}

// An empty error means the parse must succeed; std::nullopt for port or ini means the option must
// come out as not given.
struct OptionCase {
    const char* name;
    std::vector<std::string> words;
    std::optional<std::string> port;
    std::optional<std::string> ini;
    std::string error;
};

class ParseOptions : public ::testing::TestWithParam<OptionCase> {};

// An option's value is the next word or follows "="; "--" ends the options, so what comes
// after it is the action and its operands even when it starts with "--".
TEST_P(ParseOptions, ReadsValuesEitherWayAndStopsAtTheDoubleDash)
{
    const ParsedArguments parsed = parseArguments(GetParam().words);
    EXPECT_EQ(parsed.error, GetParam().error);
    if (!GetParam().error.empty())
        return;
    EXPECT_EQ(parsed.arguments.options.port, GetParam().port);
    EXPECT_EQ(parsed.arguments.options.ini, GetParam().ini);
    // Every case that succeeds names "status" as its action, so this is checked for all of them.
    EXPECT_EQ(parsed.arguments.action, "status");
}

// A value after "=" is split off at the first "=" only, so "--ini=a=b.ini" gives "a=b.ini". An
// empty value after "=" is refused with a message naming what the option needs. After "--",
// option-like words are plain words and are refused as unknown arguments. --wait takes whole
// seconds from 0 to 3600; a missing value is reported as "", and an unknown option is quoted with
// its "=" part.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptions,
    ::testing::Values(
        OptionCase{"portAfterEquals", {"--port=sim", "status"}, "sim", std::nullopt, ""},
        OptionCase{"iniKeepsLaterEquals", {"--ini=a=b.ini", "status"}, std::nullopt, "a=b.ini", ""},
        OptionCase{"bothForms", {"--port", "sim", "--ini=x", "status"}, "sim", "x", ""},
        OptionCase{
            "doubleDashBeforeAction", {"--port=sim", "--", "status"}, "sim", std::nullopt, ""},
        OptionCase{"emptyPortAfterEquals",
                   {"--port=", "status"},
                   std::nullopt,
                   std::nullopt,
                   "--port needs a port name, for example --port /dev/ttyUSB0"},
        OptionCase{"emptyIniAfterEquals",
                   {"status", "--ini="},
                   std::nullopt,
                   std::nullopt,
                   "--ini needs a file name"},
        OptionCase{"emptyTraceAfterEquals",
                   {"--trace=", "status"},
                   std::nullopt,
                   std::nullopt,
                   "--trace needs a file name"},
        OptionCase{"optionAfterDoubleDashIsAWord",
                   {"--", "--port", "sim", "status"},
                   std::nullopt,
                   std::nullopt,
                   "unknown argument \"--port\" (see --help)"},
        OptionCase{"jsonAfterDoubleDashIsAnOperand",
                   {"status", "--", "--json"},
                   std::nullopt,
                   std::nullopt,
                   "unknown argument \"--json\" (see --help)"},
        OptionCase{"helpAfterDoubleDashIsAWord",
                   {"--", "--help"},
                   std::nullopt,
                   std::nullopt,
                   "unknown argument \"--help\" (see --help)"},
        OptionCase{"waitTakesWholeSeconds",
                   {"--wait", "1.5", "status"},
                   std::nullopt,
                   std::nullopt,
                   "--wait's number of seconds must be a whole number from 0 to 3600, not \"1.5\""},
        OptionCase{
            "waitBeyondAnHour",
            {"--wait=3601", "status"},
            std::nullopt,
            std::nullopt,
            "--wait's number of seconds must be a whole number from 0 to 3600, not \"3601\""},
        OptionCase{"waitWithoutValue",
                   {"status", "--wait"},
                   std::nullopt,
                   std::nullopt,
                   "--wait's number of seconds must be a whole number from 0 to 3600, not \"\""},
        OptionCase{"unknownOptionWithValue",
                   {"--portx=sim", "status"},
                   std::nullopt,
                   std::nullopt,
                   "unknown argument \"--portx=sim\" (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    std::string reply;
    std::string command;
    std::string answer;
};

// gtest then prints the case's name, not its raw bytes, when an expectation fails.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class AnswerOnly : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerOnly, LeavesOutTheEchoAndThePrompt)
{
    // answerOnly takes the device's full reply and the command that was sent, and returns only the
    // answer text.
    EXPECT_EQ(answerOnly(GetParam().reply, GetParam().command), GetParam().answer);
}

// The echo line is dropped, and it still matches when the sent command has spaces around it. Each
// CR LF becomes LF, and a final "> " prompt standing alone is removed. A reply with no prompt is
// kept. "a> b> " stays whole, because its "> " does not begin a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerOnly,
    ::testing::Values(AnswerCase{"echoOn", "wsr 3\r\n3 0 0 720 480\r\n> ", "wsr 3",
                                 "3 0 0 720 480\n"},
                      AnswerCase{"echoOff", "3 0 0 720 480\r\n> ", "wsr 3", "3 0 0 720 480\n"},
                      AnswerCase{"promptAlone", "> ", "win 3 off", ""},
                      AnswerCase{"echoAndPromptAlone", "win 3 off\r\n> ", " win 3 off ", ""},
                      AnswerCase{"noPrompt", "Baud rate: 9600\r\n", "baud", "Baud rate: 9600\n"},
                      AnswerCase{"promptInsideALineStays", "a> b> ", "x", "a> b> "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kivo::cli
