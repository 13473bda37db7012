// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kivo::cli {
namespace {

struct TextCase {
    const char* name;
    std::string text; // as the device or the ini file holds it
    std::string json; // the value as kivo-cli writes it
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class JsonText : public ::testing::TestWithParam<TextCase> {};

// Whatever bytes a name holds, the line is JSON in plain ASCII: each character kept, each
// broken one replaced on its own, nothing after it lost.
TEST_P(JsonText, KeepsEveryCharacterAndReplacesEachBrokenOne)
{
    EXPECT_EQ(jsonLine({{"name", GetParam().text}}), "{\"name\":" + GetParam().json + "}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonText,
    ::testing::Values(
        TextCase{"ascii", "Show 1", R"("Show 1")"},
        TextCase{"utf8", "Caf\xc3\xa9 \xe2\x80\x93 Hall", R"("Caf\u00e9 \u2013 Hall")"},
        TextCase{"beyondTheBasicPlane", "\xf0\x9f\x8e\xac", R"("\ud83c\udfac")"},
        TextCase{"latin1Byte", "Caf\xe9 Hall", R"("Caf\ufffd Hall")"},
        TextCase{"cutSequenceKeepsWhatFollows", "a\xe2\x80x", R"("a\ufffdx")"},
        TextCase{"strayContinuationBytes", "\x80\x80z", R"("\ufffd\ufffdz")"},
        TextCase{"overlongSlash", "\xc0\xaf", R"("\ufffd\ufffd")"},
        TextCase{"cutAtTheEnd", "ok\xc3", R"("ok\ufffd")"},
        TextCase{"controlCharacters", std::string("a\x01\x1b[2J\r\n\tb\0c", 12),
                 R"("a\u0001\u001b[2J\r\n\tb\u0000c")"},
        TextCase{"deleteAndC1Controls", "x\x7f\xc2\x9by", R"("x\u007f\u009by")"},
        TextCase{"quotesAndBackslashes", R"(Lobby "B" \ back\)", R"("Lobby \"B\" \\ back\\")"},
        TextCase{"empty", "", R"("")"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    double value;
    std::string json;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class JsonNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumber, HasSixSignificantDigitsAndNoPointOnAWholeNumber)
{
    EXPECT_EQ(jsonNumber(GetParam().value).dump(), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNumber,
    ::testing::Values(NumberCase{"whole", 1.0, "1"}, NumberCase{"half", 1.5, "1.5"},
                      NumberCase{"negative", -0.5, "-0.5"}, NumberCase{"firmware", 3.1, "3.1"},
                      NumberCase{"sumThatIsNotExact", 0.1 + 0.2, "0.3"},
                      NumberCase{"sixDigits", 2.0 / 3.0, "0.666667"},
                      NumberCase{"huge", 1e300, "1e+300"},
                      NumberCase{"infinity", std::numeric_limits<double>::infinity(), "null"},
                      NumberCase{"notANumber", std::nan(""), "null"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys stay where the report put them, not in alphabetical order.
TEST(JsonLine, KeepsTheKeysInTheOrderTheyWerePutIn)
{
    EXPECT_EQ(jsonLine({{"windowCount", 10}, {"loop", true}, {"gamma", jsonNumber(1.0)}}),
              "{\"windowCount\":10,\"loop\":true,\"gamma\":1}\n");
}

} // namespace
} // namespace kivo::cli
