// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/NumericEntry.h"
#include "core/app/Strings.h"

#include <gmock/gmock.h>

#include <ostream>

namespace kivo::test {
namespace {

// Text typed into a box and whether the check must accept it.
struct EntryCase {
    const char* name;
    std::string typed;
    bool accepted;
};

// Cases show by name in test output.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

// Names each test from its case, for example TrackedIntegerCases/Cases.inRange.
std::string caseName(const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; }

// A refused entry tells the operator why and puts the old value back.
template <typename Number>
void expectRefused(const EntryVerdict<Number>& verdict, const std::string& message,
                   const std::string& restored)
{
    EXPECT_FALSE(verdict.value);
    EXPECT_EQ(verdict.box, (BoxVerdict{false, message, restored}));
}

class TrackedIntegerCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TrackedIntegerCases, AcceptsOnlyWholeNumbersInTheTrackbarRange)
{
    // Range -100 to 100 with 7 as the value in force, which is what a refused entry puts back.
    const EntryVerdict<int> verdict = checkTrackedInteger(GetParam().typed, -100, 100, 7);
    EXPECT_EQ(verdict.box.accepted, GetParam().accepted);
    if (GetParam().accepted) {
        // std::stoi skips the blanks of " 42 ", so the expected value is 42.
        EXPECT_EQ(verdict.value, std::stoi(GetParam().typed));
        EXPECT_THAT(verdict.box.message, ::testing::IsEmpty());
    } else {
        expectRefused(verdict,
                      "The current range of values allowed for this parameter is -100 to 100, "
                      "inclusive. Integers only.",
                      "7");
    }
}

// Blanks around a number are accepted. Anything after the digits, a fraction, "-0" and a value too
// large for int are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackedIntegerCases,
    ::testing::Values(
        EntryCase{"inRange", "25", true}, EntryCase{"typedZero", "0", true},
        EntryCase{"lowestIncluded", "-100", true}, EntryCase{"highestIncluded", "100", true},
        EntryCase{"blanksAround", " 42 ", true}, EntryCase{"aboveRange", "101", false},
        EntryCase{"belowRange", "-101", false}, EntryCase{"letters", "abc", false},
        EntryCase{"empty", "", false}, EntryCase{"numberThenLetters", "12abc", false},
        EntryCase{"real", "1.5", false}, EntryCase{"zeroWithoutLeadingZero", "-0", false},
        EntryCase{"huge", "99999999999999999999", false}),
    caseName);

TEST(NumericEntry, AcceptedLevelIsCutToFiveCharacters)
{
    // The accepted text is kept but cut to five characters: "  25  " becomes "  25 ".
    EXPECT_EQ(checkTrackedInteger("  25  ", -100, 100, 7).box.text, "  25 ");
}

class TrackedRealCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TrackedRealCases, AcceptsOnlyRealsWithinTheBounds)
{
    // Bounds 0.0 to 2.0 with 1.0 in force; the refusal puts it back as "1.00", with two decimals.
    const EntryVerdict<double> verdict = checkTrackedReal(GetParam().typed, 0.0, 2.0, 1.0);
    EXPECT_EQ(verdict.box.accepted, GetParam().accepted);
    if (GetParam().accepted)
        EXPECT_EQ(verdict.value, std::stod(GetParam().typed));
    else
        expectRefused(verdict,
                      "The current range of values allowed for this parameter is 0.00 to 2.00, "
                      "inclusive.",
                      "1.00");
}

// ".7" is accepted while ".0" is refused, as are negatives, "nan" and text after the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackedRealCases,
    ::testing::Values(EntryCase{"inRange", "1.5", true}, EntryCase{"typedZero", "0", true},
                      EntryCase{"typedZeroPointZero", "0.0", true},
                      EntryCase{"upperIncluded", "2.0", true},
                      EntryCase{"noLeadingDigit", ".7", true},
                      EntryCase{"aboveRange", "2.01", false}, EntryCase{"negative", "-0.5", false},
                      EntryCase{"zeroWithoutLeadingZero", ".0", false},
                      EntryCase{"letters", "abc", false}, EntryCase{"notANumber", "nan", false},
                      EntryCase{"numberThenLetters", "1.2x", false}),
    caseName);

TEST(NumericEntry, AcceptedRealKeepsItsTextUpToSevenCharacters)
{
    // Text up to seven characters is kept as typed; "1.2500000" is cut to "1.25000", not
    // reformatted.
    EXPECT_EQ(checkTrackedReal("1.39", 0.0, 2.0, 1.0).box.text, "1.39");
    EXPECT_EQ(checkTrackedReal("1.2500000", 0.0, 2.0, 1.0).box.text, "1.25000");
}

class RangedIntegerCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(RangedIntegerCases, AcceptsWholeNumbersInTheRange)
{
    // The old value comes before the bounds here: 16 is in force and the range is 0 to 512.
    const EntryVerdict<int> verdict = checkRangedInteger(GetParam().typed, 16, 0, 512);
    EXPECT_EQ(verdict.box.accepted, GetParam().accepted);
    if (GetParam().accepted)
        EXPECT_EQ(verdict.box, (BoxVerdict{true, {}, GetParam().typed}));
    else
        expectRefused(verdict,
                      "The current range of values allowed for this parameter is 0 to 512, "
                      "inclusive. Integers only.",
                      "16");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangedIntegerCases,
    ::testing::Values(EntryCase{"typedZero", "0", true}, EntryCase{"upperIncluded", "512", true},
                      EntryCase{"aboveRange", "513", false}, EntryCase{"negative", "-5", false},
                      EntryCase{"empty", "", false}, EntryCase{"numberThenLetters", "12abc", false},
                      EntryCase{"real", "2.5", false}),
    caseName);

TEST(NumericEntry, TimingBoxStartingWithALetterIsEmptiedWithoutAMessage)
{
    // These refusals empty the box and say nothing. "-0" is among them, while "-5" in the table
    // above gets the range message.
    for (const std::string typed : {"abc", "x12", "-0"})
        expectRefused(checkRangedInteger(typed, 16, 0, 512), "", "");
}

TEST(NumericEntry, TruncateLeavesShortTextAlone)
{
    // Text shorter than or equal to the limit comes back unchanged; longer text is cut at the
    // limit.
    EXPECT_EQ(truncatedText("keep", 4), "keep");
    EXPECT_EQ(truncatedText("longer", 4), "long");
}

} // namespace
} // namespace kivo::test
