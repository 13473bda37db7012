// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/presentations/PresentationFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

// Showing a shot takes time of its own (the device is given 100 ms between its group lines):
// a shot is held from the moment it is shown, so the time spent sending it counts.
class PlayerTest : public PresentationFixture {
protected:
    // Ticks every 100 ms for `ms`.
    void run(int ms)
    {
        // Each step moves the clock 100 ms before ticking, so run(ms) rounds up to whole ticks:
        // run(150) ticks twice.
        for (int t = 0; t < ms; t += 100) {
            clock.sleepMs(100);
            player.tick();
        }
    }
};

TEST_F(PlayerTest, APresentationOfOneShotCannotBePlayed)
{
    choose(presentation("Solo", 1));
    // A one-shot presentation enables no player button and stays in building.
    EXPECT_EQ(player.buttons(), PlayerButtons{});
    EXPECT_EQ(player.infoText(), "Presentation 1: Building");
}

TEST_F(PlayerTest, WithoutLoopThreeShotsPlayOnceAndStopOnTheLast)
{
    store.setLoop(false);
    choose(presentation("Three", 3));
    EXPECT_EQ(player.infoText(), "Presentation 1: Paused");
    player.play();
    EXPECT_EQ(store.currentShot, 0);
    EXPECT_EQ(player.infoText(), "Playing [shot 1]");
    EXPECT_TRUE(player.buttons().pause);
    // Traced with a 4000 ms hold: 39 ticks reach 3900 ms on shot 1, and the 40th tick, at 4000,
    // steps to shot 2.
    run(3900);
    EXPECT_EQ(store.currentShot, 0);
    run(100);
    EXPECT_EQ(store.currentShot, 1);
    run(4000);
    EXPECT_EQ(store.currentShot, 2);
    // Without loop, the player pauses on the last shot and never steps past it.
    EXPECT_EQ(player.state(), PlayerState::paused);
    EXPECT_EQ(player.infoText(), "Done [shot 3]");
    run(10000);
    EXPECT_EQ(store.currentShot, 2);
    EXPECT_FALSE(player.buttons().play);
}

TEST_F(PlayerTest, WithLoopTheLastShotIsFollowedByTheFirst)
{
    choose(presentation("Three", 3));
    player.play();
    // 12300 ms covers three 4000 ms holds, so the loop is back on the first shot, which puts
    // window 1 at priority 1.
    run(3 * 4100);
    EXPECT_EQ(store.currentShot, 0);
    EXPECT_EQ(player.state(), PlayerState::playing);
    EXPECT_EQ(window(1).priority, 1);
}

TEST_F(PlayerTest, PlayAfterPauseHoldsTheShotForTheRestOfItsTime)
{
    choose(presentation("Three", 3));
    player.play();
    run(1400);
    player.pause();
    EXPECT_EQ(player.infoText(), "Paused [shot 1]");
    clock.sleepMs(60000);
    // A minute paused, with a tick, leaves the shot and its elapsed part unchanged.
    player.tick();
    EXPECT_EQ(store.currentShot, 0);
    player.play();
    EXPECT_EQ(player.progressPercent(), 37);
    // After play, the shot steps in the tick at 2500 ms and not before.
    run(2400);
    EXPECT_EQ(store.currentShot, 0);
    run(100);
    EXPECT_EQ(store.currentShot, 1);
}

TEST_F(PlayerTest, TwoClicksOnNextWithin800MsStepOnce)
{
    choose(presentation("Three", 3));
    player.play();
    player.next();
    clock.sleepMs(700);
    player.next();
    // The second click, 700 ms after the first, is ignored. The third, 1 ms later, still steps, so
    // the 800 ms count runs from the step taken and not from the ignored click.
    EXPECT_EQ(store.currentShot, 1);
    clock.sleepMs(1);
    player.next();
    EXPECT_EQ(store.currentShot, 2);
}

TEST_F(PlayerTest, EachStepSendsItsShot)
{
    choose(presentation("Two", 2));
    player.play();
    // Drains what play sent, so only the step's commands are checked.
    sent();
    run(4100);
    EXPECT_THAT(sent(), ::testing::ElementsAre("win all off off off off", "wdr 2 0 0 320 239",
                                               "priority all 2 1 3 4", "win all off on off off"));
}

TEST_F(PlayerTest, PlayWithoutAPresentationSaysSo)
{
    player.play();
    // With nothing chosen, the index shown is -1.
    EXPECT_THAT(prompter.texts, ::testing::ElementsAre("Invalid presentation index [-1]."));
}

} // namespace
} // namespace kivo::test
