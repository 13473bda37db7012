// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::cli {
namespace {

using ::testing::HasSubstr;

// Accepted and refused command lines share one table. The request is compared only when the error
// is empty; otherwise the error is matched as a phrase.
struct SerialCase {
    const char* name;
    std::vector<std::string> words;
    SerialRequest request; // when error is empty
    std::string error;     // a part of the one error line
};

void PrintTo(const SerialCase& c, std::ostream* out) { *out << c.name; }

class ReadSerialRequest : public ::testing::TestWithParam<SerialCase> {};

TEST_P(ReadSerialRequest, ReadsTheRequestOrSaysWhatIsWrongInOneLine)
{
    const ParsedArguments parsed = parseArguments(GetParam().words);
    // An empty expected error marks a line that must parse.
    if (GetParam().error.empty()) {
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.arguments.serial, GetParam().request);
    } else {
        EXPECT_THAT(parsed.error, HasSubstr(GetParam().error));
        // A refusal must be one line with no line feed.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// 14400 is not among the accepted rates. factory-reset needs exactly --yes, and "-y" is refused.
// unlock gives the default request, so it equals {}. find-rate takes no operand at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSerialRequest,
    ::testing::Values(
        SerialCase{"baud", {"baud", "115200"}, {.baud = 115200}, ""},
        SerialCase{"baudNotARate", {"baud", "14400"}, {}, "not \"14400\""},
        SerialCase{"baudNotANumber", {"baud", "fast"}, {}, "not \"fast\""},
        SerialCase{"baudAlone", {"baud"}, {}, "baud takes one of"},
        SerialCase{"factoryReset", {"factory-reset", "--yes"}, {.confirmed = true}, ""},
        SerialCase{"factoryResetUnconfirmed", {"factory-reset"}, {}, "give --yes to do it"},
        SerialCase{"factoryResetOtherWord", {"factory-reset", "-y"}, {}, "only --yes"},
        SerialCase{"lock", {"frontpanel", "lock"}, {.lockFrontPanel = true}, ""},
        SerialCase{"unlock", {"frontpanel", "unlock"}, {}, ""},
        SerialCase{"frontPanelOff", {"frontpanel", "off"}, {}, "lock or unlock"},
        SerialCase{"findRate", {"find-rate"}, {}, ""},
        SerialCase{"findRateWithARate", {"find-rate", "9600"}, {}, "takes no operands"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kivo::cli
