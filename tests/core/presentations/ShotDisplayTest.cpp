// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenFixture.h"

#include "core/presentations/ShotDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Four windows on 640 x 480, stacked 1, 2, 3, 4, each at its own place on the canvas; a shot
// starts as exactly that configuration.
class ShotDisplayTest : public ScreenFixture {
protected:
    // Window n starts at x = 11 + 40n, so windows 1..4 start at 51, 91, 131 and 171, each 100 by
    // 100. The shot copies those rectangles and uses the window number as priority, so an
    // untouched shot differs in nothing.
    ShotDisplayTest()
    {
        for (int number = 1; number <= 4; ++number) {
            window(number).viewRect = {11 + 40 * number, 19, 11 + 40 * number + 100, 119};
            shot.priority[static_cast<std::size_t>(number - 1)] = number;
            shot.rect[static_cast<std::size_t>(number - 1)] = window(number).viewRect;
        }
    }

    // Shows the shot; returns the commands it sent and keeps the time their waits took.
    std::vector<std::string> show()
    {
        // applyShot only sets the target shot; the commands go out in sendConfiguration. Only that
        // call's waits are timed, on the fake clock.
        display.applyShot(shot);
        const std::int64_t start = clock.now;
        display.sendConfiguration();
        elapsed = clock.now - start;
        return sent();
    }

    Shot shot;
    ShotDisplay display{{app, channel, state, prompter, keys}, screen, clock};
    std::int64_t elapsed = 0;
};

// Only window 3's rectangle changes, so only that window's off, placement and on are sent, with
// 240 ms of waits between them. The change is marked as a rectangle, and the window's own viewRect
// takes the new place.
TEST_F(ShotDisplayTest, OneMovedWindowIsSwitchedOffPlacedAndSwitchedOnSpacedOut)
{
    shot.rect[2] = {11, 150, 111, 250};
    EXPECT_THAT(show(), ElementsAre("win 3 off", "wdr 3 0 250 180 191", "win 3 on"));
    EXPECT_EQ(elapsed, 240);
    EXPECT_EQ(display.changeMask(), ShotDisplay::rectangle);
    EXPECT_EQ(window(3).viewRect, (Rect{11, 150, 111, 250}));
}

// The first show drops window 4 to priority 0, which sends a single off. The second brings window
// 4 back at the front in a new place: it is placed, the full order is sent, and then it is
// switched on. The waits come to 25 plus 120 ms, and the mask holds all three kinds of change.
TEST_F(ShotDisplayTest, OneWindowGoingOnOrOffSendsOnlyItsOwnCommands)
{
    shot.priority = {1, 2, 3, 0};
    EXPECT_THAT(show(), ElementsAre("win 4 off"));
    shot.priority = {2, 3, 4, 1};
    shot.rect[3] = {200, 100, 300, 200};
    EXPECT_THAT(show(), ElementsAre("wdr 4 341 154 181 192", "priority all 4 1 2 3", "win 4 on"));
    EXPECT_EQ(elapsed, 25 + 120);
    EXPECT_EQ(display.changeMask(),
              ShotDisplay::rectangle | ShotDisplay::priority | ShotDisplay::goesOn);
}

// Swapping the first two priorities touches two windows, so the whole configuration goes out: all
// off, every window placed, the order, and all on. This takes 100 ms of waits, and no single
// changed window is reported (-1).
TEST_F(ShotDisplayTest, TwoChangedWindowsOrASwapOfPlacesAreSentWhole)
{
    shot.priority = {2, 1, 3, 4};
    EXPECT_THAT(show(),
                ElementsAre("win all off off off off", "wdr 1 72 0 181 191", "wdr 2 144 0 181 191",
                            "wdr 3 216 0 181 191", "wdr 4 289 0 181 191", "priority all 2 1 3 4",
                            "win all on on on on"));
    EXPECT_EQ(elapsed, 100);
    EXPECT_EQ(display.changedWindow(), -1);
}

// Window 3, switched off by hand, and window 2, on an RGB input whose timing is not locked, stay
// at priority 0 although the shot asks for them. Only the hand-switched window appears in the
// group title. Switching it back restores its shot priority 3 and sends its own on.
TEST_F(ShotDisplayTest, WindowsSwitchedOffWithAltOrUnlockedRgbStayOff)
{
    display.toggleWindow(3, true);
    EXPECT_THAT(sent(), ElementsAre("win 3 off"));
    EXPECT_EQ(display.buttonLabel(3), "&3d");
    EXPECT_EQ(display.buttonLabel(1), "&1+");
    window(2).inputType = InputType::rgb;
    window(2).inputTiming.locked = 0;
    shot.priority = {1, 2, 3, 4};
    shot.rect[0] = {11, 150, 111, 250};
    // Every write is answered with a bare prompt, so the notes hold only the reason window 2 is
    // off.
    link->answerWrites("> ");
    show();
    EXPECT_EQ(window(2).priority, 0);
    EXPECT_EQ(window(3).priority, 0);
    // The operator switched window 3 off; window 2 drops out unasked, and the page says why.
    EXPECT_EQ(display.notes(), "window 2 left off: its RGB input is not locked");
    EXPECT_EQ(display.buttonLabel(2), "&2-");
    EXPECT_EQ(display.groupTitle(), "Presentation Control (Wins Disabled by Kivo: 3) ");
    display.toggleWindow(3, false);
    EXPECT_EQ(display.groupTitle(), "Presentation Control ");
    EXPECT_EQ(window(3).priority, 3);
    EXPECT_THAT(sent(), ElementsAre("win 3 on"));
}

// With On Apply Only set, a change that would be sent whole sends nothing, and the notes say why.
// A change confined to window 4, going off and later back on, still sends that window's own
// commands.
TEST_F(ShotDisplayTest, OnApplyOnlySendsNothingWholeButASingleWindowStillSwitches)
{
    screen.setOnApplyOnly(true);
    shot.priority = {2, 1, 3, 4};
    EXPECT_THAT(show(), IsEmpty());
    EXPECT_EQ(display.notes(), "On Apply Only: shots are shown here, not sent");
    shot.priority = {2, 1, 3, 0};
    EXPECT_THAT(show(), ElementsAre("win 4 off"));
    shot.priority = {3, 2, 4, 1};
    EXPECT_THAT(show(), ElementsAre("priority all 4 2 1 3", "win 4 on"));
}

// A scripted set of answers for the seven lines of a whole shot, paired with the problem text
// expected for the first line not taken.
struct DeliveryCase {
    const char* name;
    std::vector<std::string> answers; // to the seven lines of a whole shot, then silence
    std::string problem;
};

class ShotDelivery : public ShotDisplayTest, public ::testing::WithParamInterface<DeliveryCase> {};

// Every case swaps the first two windows, so all seven lines go out whatever the answers; a
// refusal or silence does not stop the sending. taken() holds exactly when the problem text is
// empty, and the notes prefix any problem with "Shot not taken: ".
TEST_P(ShotDelivery, EveryLineGoesOutAndTheFirstNotTakenIsTold)
{
    for (const std::string& answer : GetParam().answers)
        link->queue(answer);
    shot.priority = {2, 1, 3, 4};
    EXPECT_EQ(show().size(), 7u);
    EXPECT_EQ(display.deliveryProblem(), GetParam().problem);
    EXPECT_EQ(display.delivery().taken(), GetParam().problem.empty());
    EXPECT_EQ(display.notes(),
              GetParam().problem.empty() ? "" : "Shot not taken: " + GetParam().problem);
}

// A refusal is reported with the device's error line, without its line end and prompt. When the
// device falls silent after three prompts, the fourth line is named as unanswered. An unreadable
// answer with no prompt names the first line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotDelivery,
    ::testing::Values(
        DeliveryCase{"taken", std::vector<std::string>(7, "> "), ""},
        DeliveryCase{"refusedPlacement",
                     {"> ", "Error: busy\r\n> ", "> ", "> ", "> ", "> ", "> "},
                     "the Quadrix refused \"wdr 1 72 0 181 191\" (Error: busy)"},
        DeliveryCase{"refusedSwitchingOn",
                     {"> ", "> ", "> ", "> ", "> ", "> ", "Error: Bad command\r\n> "},
                     "the Quadrix refused \"win all on on on on\" (Error: Bad command)"},
        DeliveryCase{"silent", {}, "the Quadrix did not answer \"win all off off off off\""},
        DeliveryCase{"goneSilentMidway",
                     {"> ", "> ", "> "},
                     "the Quadrix did not answer \"wdr 3 216 0 181 191\""},
        DeliveryCase{"garbled",
                     {"\x07\x7f~~"},
                     "the Quadrix's answer to \"win all off off off off\" could not be read"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kivo::test
