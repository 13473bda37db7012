// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::cli {
namespace {

using ::testing::HasSubstr;

// Builds a request that differs from the default only in the preset mode, so that the
// whole-request comparison checks every other field at its default.
ScreenRequest preset(int mode)
{
    ScreenRequest request;
    request.presetMode = mode;
    return request;
}

// Same as preset, for a stored user arrangement number.
ScreenRequest user(int number)
{
    ScreenRequest request;
    request.userArrangement = number;
    return request;
}

// The output rectangle is written as left, top, right and bottom. For place 3 -10 20 300 200 it is
// {-10, 20, -10 + 300, 20 + 200} = {-10, 20, 290, 220}.
ScreenRequest placing(int window, Rect output)
{
    ScreenRequest request;
    request.windows = {window};
    request.output = output;
    return request;
}

// The window list keeps the order and repeats exactly as typed; the parser is expected to pass {3,
// 1, 3} through unchanged.
ScreenRequest switching(bool on, std::vector<int> windows)
{
    ScreenRequest request;
    request.on = on;
    request.windows = std::move(windows);
    return request;
}

// A named command line and the screen request it must parse to.
struct ScreenCase {
    const char* name;
    std::vector<std::string> words;
    ScreenRequest request;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class ReadScreenRequest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ReadScreenRequest, ReadsWhatTheVirtualScreenIsToDo)
{
    // The action is the first word, and the whole screen request must equal the expected one field
    // by field.
    const ParsedArguments parsed = parseArguments(GetParam().words);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.arguments.action, GetParam().words.front());
    EXPECT_EQ(parsed.arguments.screen, GetParam().request);
}

// Presets map to modes 2 to 7 in the order grid, centre, top-left, top-right, bottom-right,
// bottom-left. Options may follow the action. At the limits, right is -65535 + 65535 = 0 and
// bottom is 65535 + 1 = 65536, one past the largest operand.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadScreenRequest,
    ::testing::Values(
        ScreenCase{"grid", {"arrange", "grid"}, preset(2)},
        ScreenCase{"centre", {"arrange", "centre"}, preset(3)},
        ScreenCase{"topLeft", {"arrange", "top-left"}, preset(4)},
        ScreenCase{"topRight", {"arrange", "top-right"}, preset(5)},
        ScreenCase{"bottomRight", {"arrange", "bottom-right"}, preset(6)},
        ScreenCase{"bottomLeft", {"arrange", "bottom-left"}, preset(7)},
        ScreenCase{"user", {"arrange", "user", "4"}, user(4)},
        ScreenCase{"optionsAfterTheAction", {"arrange", "grid", "--port", "sim"}, preset(2)},
        ScreenCase{
            "place", {"place", "3", "-10", "20", "300", "200"}, placing(3, {-10, 20, 290, 220})},
        ScreenCase{"placeAtTheLimits",
                   {"place", "10", "-65535", "65535", "65535", "1"},
                   placing(10, {-65535, 65535, 0, 65536})},
        ScreenCase{"windowsOn", {"windows", "on", "3", "1", "3"}, switching(true, {3, 1, 3})},
        ScreenCase{"windowsOff", {"windows", "off", "10"}, switching(false, {10})}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that must be refused, and a phrase its error must contain.
struct BadScreenCase {
    const char* name;
    std::vector<std::string> words;
    std::string said; // a part of the one error line
};

void PrintTo(const BadScreenCase& c, std::ostream* out) { *out << c.name; }

class RefuseScreenRequest : public ::testing::TestWithParam<BadScreenCase> {};

TEST_P(RefuseScreenRequest, SaysWhatIsWrongInOneLine)
{
    // Only the error is checked; the parsed arguments are not looked at for these cases.
    const ParsedArguments parsed = parseArguments(GetParam().words);
    EXPECT_THAT(parsed.error, HasSubstr(GetParam().said));
    // An error must stay on one line, so a line feed anywhere in it fails the case.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// Numbers are plain decimal only: no plus sign, hex, fraction, leading blank, empty word or value
// past int. Windows go from 1 to 10, user arrangements from 1 to 4, widths and heights from 1 to
// 65535, and left from -65535 to 65535. Layout names match case exactly, and control bytes in a
// bad word appear escaped as \x1B.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefuseScreenRequest,
    ::testing::Values(
        BadScreenCase{"noLayout", {"arrange"}, "arrange needs a layout"},
        BadScreenCase{"unknownLayout", {"arrange", "diagonal"}, "unknown layout \"diagonal\""},
        BadScreenCase{"layoutCaseMatters", {"arrange", "Grid"}, "unknown layout \"Grid\""},
        BadScreenCase{"twoLayouts", {"arrange", "grid", "centre"}, "also \"centre\""},
        BadScreenCase{"userWithoutNumber", {"arrange", "user"}, "1 to 4"},
        BadScreenCase{"userZero", {"arrange", "user", "0"}, "from 1 to 4, not \"0\""},
        BadScreenCase{"userFive", {"arrange", "user", "5"}, "not \"5\""},
        BadScreenCase{"userTrailingJunk", {"arrange", "user", "1x"}, "not \"1x\""},
        BadScreenCase{"userTwice", {"arrange", "user", "1", "2"}, "also \"2\""},
        BadScreenCase{"placeMissingHeight", {"place", "3", "0", "0", "100"}, "place needs"},
        BadScreenCase{
            "placeOneTooMany", {"place", "3", "0", "0", "100", "100", "1"}, "place needs"},
        BadScreenCase{"windowZero", {"place", "0", "0", "0", "100", "100"}, "not \"0\""},
        BadScreenCase{"windowEleven", {"place", "11", "0", "0", "100", "100"}, "1 to 10"},
        BadScreenCase{"plusSign", {"place", "3", "+5", "0", "100", "100"}, "LEFT"},
        BadScreenCase{"hex", {"place", "3", "0", "0x10", "100", "100"}, "TOP"},
        BadScreenCase{"fraction", {"place", "3", "0", "0", "1.5", "100"}, "WIDTH"},
        BadScreenCase{"leadingBlank", {"place", "3", " 5", "0", "100", "100"}, "LEFT"},
        BadScreenCase{"emptyWord", {"place", "3", "0", "", "100", "100"}, "TOP"},
        BadScreenCase{"beyondInt", {"place", "3", "0", "0", "2147483648", "100"}, "WIDTH"},
        BadScreenCase{
            "farBeyondInt", {"place", "3", "-99999999999999999999", "0", "9", "9"}, "LEFT"},
        BadScreenCase{"widthBeyondLimit",
                      {"place", "3", "0", "0", "65536", "100"},
                      "from 1 to 65535, not \"65536\""},
        BadScreenCase{
            "leftBeyondLimit", {"place", "3", "-65536", "0", "100", "100"}, "from -65535 to 65535"},
        BadScreenCase{"zeroWidth", {"place", "3", "0", "0", "0", "100"}, "WIDTH"},
        BadScreenCase{"negativeHeight", {"place", "3", "0", "0", "100", "-1"}, "HEIGHT"},
        BadScreenCase{"controlBytesShownEscaped",
                      {"place", "3", "0", "0", "1\x1b[2J", "100"},
                      "not \"1\\x1B[2J\""},
        BadScreenCase{"windowsAlone", {"windows"}, "windows needs on or off"},
        BadScreenCase{"windowsWithoutNumbers", {"windows", "on"}, "windows needs on or off"},
        BadScreenCase{"windowsNeitherOnNorOff", {"windows", "maybe", "3"}, "not \"maybe\""},
        BadScreenCase{"windowsBadNumber", {"windows", "on", "3", "x"}, "not \"x\""},
        BadScreenCase{"windowsEleven", {"windows", "off", "11"}, "1 to 10"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kivo::cli
