// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sim/DeviceDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivo::sim::test {
namespace {

using ::testing::HasSubstr;

// The group and single-window commands of the Virtual Screen on a four-window device, where
// a panel that has not asked the window count still lists ten windows.
DeviceDriver fourWindows() { return DeviceDriver(QuadrixOptions{.windowCount = 4}); }

// One read-back case: every command in `commands` must be answered with the bare prompt, then
// `query` must be answered with `reply`, a line end and the prompt.
struct WindowCase {
    const char* name;
    std::vector<std::string> commands;
    std::string query;
    std::string reply; // the whole answer to the query
};

// Google Test prints a failing parameter through this, so only the case name is shown instead of
// the command lists.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowCommandReadBack : public ::testing::TestWithParam<WindowCase> {};

// Each case runs on a fresh four-window driver, so no case sees the state another left behind.
TEST_P(WindowCommandReadBack, QueryAnswersWithTheNewState)
{
    DeviceDriver driver = fourWindows();
    // A command that is taken answers only "> "; streaming the command into the failure message
    // shows which step of a case went wrong.
    for (const std::string& command : GetParam().commands)
        EXPECT_EQ(driver.ask(command), "> ") << command;
    // The answer is compared whole: for "channelOne" it must be exactly "Window 2 is off\r\n> ".
    EXPECT_EQ(driver.ask(GetParam().query), GetParam().reply + "\r\n> ");
}

// Worked cases: "priority 1 4" moves window 1 to place 4 and shifts 2, 3 and 4 forward, giving 2 3
// 4 1; "priority all 9 4 7 2" skips windows 9 and 7, which four windows lack, puts 4 and 2 in
// front and leaves 1 and 3 in their old order; two words switch only windows 1 and 2, upper case
// is taken, and words past the fourth of ten are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandReadBack,
    ::testing::Values(
        WindowCase{"winOne", {"win 3 off"}, "win all", "1 on  2 on  3 off  4 on"},
        WindowCase{"channelOne", {"channel 2 off"}, "win 2", "Window 2 is off"},
        WindowCase{
            "channelAll", {"channel all off on off on"}, "win all", "1 off  2 on  3 off  4 on"},
        WindowCase{"fewerWordsLeaveTheRest",
                   {"WIN ALL OFF OFF"},
                   "channel all",
                   "1 off  2 off  3 on  4 on"},
        WindowCase{"tenWordsOnFourWindows",
                   {"win all off on off on off off off off off off"},
                   "win all",
                   "1 off  2 on  3 off  4 on"},
        WindowCase{"switchingKeepsTheStack",
                   {"priority 3 1", "win 3 off", "win 3 on"},
                   "priority all",
                   "Priority: 3 1 2 4"},
        WindowCase{"priorityToFront", {"priority 4 1"}, "priority all", "Priority: 4 1 2 3"},
        WindowCase{"priorityToBack", {"priority 1 4"}, "priority all", "Priority: 2 3 4 1"},
        WindowCase{"priorityOne", {"priority 1 4"}, "priority 1", "Window 1 priority 4"},
        WindowCase{"priorityAllPartial", {"priority all 3 1"}, "priority all", "Priority: 3 1 2 4"},
        WindowCase{"priorityAllOfTen",
                   {"priority all 2 1 4 3 5 6 7 8 9 10"},
                   "priority all",
                   "Priority: 2 1 4 3"},
        WindowCase{"priorityAllSkipsAbsentWindows",
                   {"priority all 9 4 7 2"},
                   "priority all",
                   "Priority: 4 2 1 3"},
        WindowCase{"destination", {"wdr 3 -10 20 300 200"}, "wdr 3", "3 -10 20 300 200"},
        WindowCase{"destinationAtTheLimits",
                   {"wdr 3 -4096 4096 16 4096"},
                   "wdr 3",
                   "3 -4096 4096 16 4096"},
        WindowCase{"windowOffTakesItsPlace",
                   {"win 4 off", "wdr 4 0 0 100 100"},
                   "wdr 4",
                   "4 0 0 100 100"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command the device must refuse, with a query whose answer must be the same before and after
// the command.
struct RefusalCase {
    const char* name;
    std::string command;
    std::string query; // answers the same before and after
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class WindowCommandRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WindowCommandRefused, AnswersErrorAndChangesNothing)
{
    // The stack (3 in front) and window 2 off differ from the defaults, so a refusal that reset
    // the state, rather than leaving it, would change the query's answer.
    DeviceDriver driver = fourWindows();
    driver.ask("priority 3 1");
    driver.ask("win 2 off");
    // Read after the setup, so only what the refused command itself does can differ.
    const std::string before = driver.ask(GetParam().query);
    // Only "Error" somewhere in the answer is checked, not the wording.
    EXPECT_THAT(driver.ask(GetParam().command), HasSubstr("Error"));
    // Equality also catches a partly applied command, such as "win all on on maybe" taking its
    // first two words before the bad one.
    EXPECT_EQ(driver.ask(GetParam().query), before);
}

// The limits are one step past those the read-back cases accept: eleven words or windows against
// ten, width 15 against 16, left edge -4097 against -4096, place 5 or window 5 against four
// windows; "destinationOfAbsentWindow" reads window 4 because window 5 cannot be asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandRefused,
    ::testing::Values(
        RefusalCase{"elevenWords", "win all on on on on on on on on on on on", "win all"},
        RefusalCase{"badWordAfterGoodOnes", "win all on on maybe", "win all"},
        RefusalCase{"channelOfAbsentWindow", "channel 5 on", "win all"},
        RefusalCase{"windowNoQuadrixHas", "priority all 1 11", "priority all"},
        RefusalCase{"windowZeroInStack", "priority all 0 1", "priority all"},
        RefusalCase{"windowTwiceInStack", "priority all 2 4 2", "priority all"},
        RefusalCase{"elevenInStack", "priority all 1 2 3 4 5 6 7 8 9 10 1", "priority all"},
        RefusalCase{"priorityOfAbsentWindow", "priority 5 1", "priority all"},
        RefusalCase{"placeBeyondCount", "priority 2 5", "priority all"},
        RefusalCase{"placeZero", "priority 2 0", "priority all"},
        RefusalCase{"destinationOfAbsentWindow", "wdr 5 0 0 100 100", "wdr 4"},
        RefusalCase{"destinationTooNarrow", "wdr 3 0 0 15 100", "wdr 3"},
        RefusalCase{"destinationTooFarLeft", "wdr 3 -4097 0 100 100", "wdr 3"},
        RefusalCase{"destinationMissingHeight", "wdr 3 0 0 100", "wdr 3"},
        RefusalCase{"destinationNotANumber", "wdr 3 0 0 100 1e2", "wdr 3"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kivo::sim::test
