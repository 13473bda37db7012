// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDir.h"

#include "core/app/CNumbers.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/link/TrafficTrace.h"
#include "core/protocol/Commands.h"
#include "core/protocol/NumberScan.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <optional>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;

// A desktop language that writes 1,5 for 1.5, set for the C library as a Qt program sets it.
class CommaLocale : public ::testing::Test {
protected:
    // Sets the C library to a German locale, which writes a decimal comma, and then checks that
    // snprintf really does. If it did not, a point in the output would prove nothing.
    void SetUp() override
    {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing: scripts/install-deps generates it";
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5") << "the locale must write a comma for this test to mean much";
    }
    // Puts the C locale back so that tests run later in the same process format numbers as usual.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Each way the core writes a real number, with the text it must hold.
struct WrittenCase {
    // A label for failures, a callable that produces the text, and a piece that text must contain.
    const char* name;
    std::function<std::string()> write;
    const char* expected;
};

// Every writer must produce a decimal point even though the C library now writes a comma.
TEST_F(CommaLocale, NumbersAreWrittenWithAPoint)
{
    const TempDir dir;
    const std::vector<WrittenCase> cases = {
        {"command", [] { return commands::gamma(1, 1.5); }, "gamma 1 1.5"},
        {"range message", [] { return formatString(StringId::realRange, 0.5, 2.0); },
         " 0.50 to 2.00,"},
        {"ini cache row",
         [] {
             return formatString(StringId::inputCacheFormat, "N", 1, 2, 3, 640, 4, 5, 6, 480, 31469,
                                 3, 0, 0, 0, 0, 100, 1.5);
         },
         " 0 100 1.5"},
        {"fixed", [] { return formatFixed(497.625, 3); }, "497.625"},
        {"printf", [] { return formatPrintf("%.6g|%5.1f", 0.25, 3.14159); }, "0.25|  3.1"},
        {"trace time",
         [&dir] {
             // Starts a trace in the temporary directory, records one outgoing line and stops, so
             // the file holds one timed entry.
             TrafficTrace trace;
             std::string error;
             trace.start(dir.file("trace.txt").string(), error);
             trace.record(TrafficTrace::Direction::toDevice, "id\n");
             trace.stop();
             // A fresh trace is milliseconds old: its digits are masked.
             std::string line = dir.read("trace.txt");
             // Every digit becomes '9', so only the point inside the elapsed time is checked:
             // "9.999 > id".
             std::replace_if(line.begin(), line.end(), isDigit, '9');
             return line;
         },
         "9.999 > id"},
    };
    for (const WrittenCase& c : cases)
        EXPECT_THAT(c.write(), HasSubstr(c.expected)) << c.name;
}

// Each text must give the expected value, or no value, whatever the locale.
TEST_F(CommaLocale, NumbersAreReadWithAPoint)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},
        {"  -0.5x", -0.5},
        {"+2", 2.0},
        {".25", 0.25},
        {"1,5", 1.0},
        {"1e2", 100.0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"--1", std::nullopt},
        {"-+1", std::nullopt},
        {"1e999", std::nullopt},
    };
    // leadingReal skips leading blanks and stops at the first character that does not fit. So
    // "-0.5x" gives -0.5 and "1,5" gives 1.0. A second sign, no digits, or an overflow such as
    // 1e999 gives no value.
    for (const auto& c : cases)
        EXPECT_EQ(leadingReal(c.text), c.value) << '"' << c.text << '"';
    // Offset 16 is just past "Window 1 gamma: ", so reading starts at "1.5" and stops at the
    // carriage return.
    EXPECT_EQ(realAt("Window 1 gamma: 1.5\r\n", 16), 1.5);
}

} // namespace
} // namespace kivo::test
