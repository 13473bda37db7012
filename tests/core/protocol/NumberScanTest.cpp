// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/protocol/NumberScan.h"
#include "core/protocol/NumberCursor.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

// `from` is the index to search from; `next` is the index where the following number starts, or
// nullopt when none remains.
struct NextCase {
    const char* name;
    std::string text;
    std::size_t from;
    std::optional<std::size_t> next;
};

class NextNumber : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextNumber, FindsWhereTheNextNumberStarts)
{
    // The number under `from` is passed over first, including a sign and a fraction ("-12 3" gives
    // 4, "1.25 3" gives 5). A leading '-' or '.' then starts the next number, and any other text
    // is skipped.
    EXPECT_EQ(nextNumber(GetParam().text, GetParam().from), GetParam().next);
}

// The generator names each case by its `name`, which gtest requires to hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NextNumber,
                         ::testing::Values(NextCase{"skipsCurrent", "12 34", 0, 3},
                                           NextCase{"fromTextFindsFirst", "abc 7", 0, 4},
                                           NextCase{"negativeStartsAtMinus", "1 -5", 0, 2},
                                           NextCase{"leadingDotStartsAtDot", "1 .5", 0, 2},
                                           NextCase{"skipsDecimalWhole", "1.25 3", 0, 5},
                                           NextCase{"skipsSignedCurrent", "-12 3", 0, 4},
                                           NextCase{"crossesLineEnds", "5\r\n6", 0, 3},
                                           NextCase{"noneAfterLast", "12 ab", 0, std::nullopt},
                                           NextCase{"emptyText", "", 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// ".4" is not counted even though nextNumber finds it, and words such as "x" are skipped: only a
// digit or a '-' starts a counted number.
TEST(CountNumbers, CountsDigitAndMinusStartsOnly)
{
    EXPECT_EQ(countNumbers("1 2 -3 .4 x", 0), 3);
    EXPECT_EQ(countNumbers("x 1 2", 0), 2);
    EXPECT_EQ(countNumbers("", 0), 0);
}

TEST(CountNumbers, WalksAtMostFifteenPositions)
{
    // This builds "1 2 ... 20 " with a trailing space.
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += std::to_string(i) + " ";
    // The count stops at fifteen numbers even though twenty are present.
    EXPECT_EQ(countNumbers(twenty, 0), 15);
    // Of the first fifteen values only 1 is not above the threshold 1, so 14 remain; the
    // comparison is strictly greater than.
    EXPECT_EQ(countNumbersAbove(twenty, 0, 1), 14);
}

TEST(CountNumbersAbove, CountsValuesOverTheThreshold)
{
    // Of 0, 1, 2 and 640 only 2 and 640 exceed 1; the word "name" is ignored.
    EXPECT_EQ(countNumbersAbove("name 0 1 2 640", 0, 1), 2);
    EXPECT_EQ(countNumbersAbove("0 0 0", 0, 1), 0);
}

TEST(IntegerAt, HoldsNumbersBeyondThirtyTwoBitsAtTheNearestBound)
{
    // A '+' sign is accepted, a trailing non-digit ends the number, values beyond the 32-bit range
    // clamp to INT32_MAX or INT32_MIN, and text with no number gives 0.
    const std::vector<std::pair<std::string, int>> cases{
        {"42", 42},
        {"+7", 7},
        {"-12x", -12},
        {"4294967296", INT32_MAX},
        {"-4294967296", INT32_MIN},
        {"99999999999999999999", INT32_MAX},
        {"-99999999999999999999", INT32_MIN},
        {"x", 0},
        {"", 0},
    };
    // Each failure message carries the input text through the streamed `text`.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(integerAt(text, 0), value) << text;
}

TEST(NumberCursor, TakesIntegerPartsAndStandsInForMissingNumbers)
{
    // The cursor starts at index 0, and the label before the numbers is skipped.
    NumberCursor numbers("label: 1.9 -2.5 .5", 0);
    // take() keeps only the integer part, truncating toward zero: 1.9 gives 1 and -2.5 gives -2,
    // while ".5" gives 0.
    EXPECT_EQ(numbers.take(), 1);
    EXPECT_EQ(numbers.take(), -2);
    EXPECT_EQ(numbers.take(), 0);
    EXPECT_TRUE(numbers.atEnd());
    // Once the numbers run out, take() returns the value it is given instead of reading.
    EXPECT_EQ(numbers.take(640), 640);
}

TEST(NumberCursor, ReadsRealsForGamma)
{
    NumberCursor numbers("3 1.4", 0);
    // skip() passes over "3" without returning it, so takeReal() reads the next number with its
    // fraction.
    numbers.skip();
    EXPECT_DOUBLE_EQ(numbers.takeReal(), 1.4);
}

} // namespace
} // namespace kivo::test
