// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/QueuedFront.h"

#include "core/app/ProcessExit.h"
#include "core/panel/LineOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace kivo::test {
namespace {

// Tests LineOwner, which runs a request's work on a thread of its own and hands the RequestOutcome
// to an end callback that the QueuedFront runs on the test's thread. Each test hands work to run()
// and then drains the front with waitForEnd until busy() turns false. The cases cover which thread
// runs which part, the refusal of a second request while one is under way, how each kind of thrown
// value becomes an outcome, and finish() waiting for work that is still running.
class LineOwnerTest : public ::testing::Test {
protected:
    // Runs what the owner posts until the request handed over has ended.
    bool waitForEnd()
    {
        // busy() stays true until the front has run the end callback, so a true result here means
        // that callback has already run.
        return front.runUntil([this] { return !owner.busy(); });
    }

    QueuedFront front;
    // Declared after front so that front exists when the owner is built with it, and is destroyed
    // after the owner.
    LineOwner owner{front};
};

TEST_F(LineOwnerTest, WorkRunsOnTheOwnersThreadAndItsEndOnTheFronts)
{
    std::thread::id workThread;
    bool workSawOwnerThread = false;
    std::thread::id doneThread;
    std::optional<RequestOutcome> ended;
    ASSERT_TRUE(owner.run(
        [&] {
            workThread = std::this_thread::get_id();
            workSawOwnerThread = owner.onOwnerThread();
        },
        [&](const RequestOutcome& outcome) {
            doneThread = std::this_thread::get_id();
            ended = outcome;
        }));
    // The work may already have returned, but its end is still queued on the front, which nothing
    // has run yet.
    EXPECT_TRUE(owner.busy()) << "busy until the front end has taken the end";
    ASSERT_TRUE(waitForEnd());
    // The work ran off the test's thread, while the end callback ran on it.
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_TRUE(workSawOwnerThread);
    EXPECT_FALSE(owner.onOwnerThread());
    EXPECT_EQ(doneThread, std::this_thread::get_id());
    ASSERT_TRUE(ended);
    // A request that returns normally ends with no exit code and an empty failure text.
    EXPECT_FALSE(ended->exitCode);
    EXPECT_EQ(ended->failure, "");
}

TEST_F(LineOwnerTest, RequestUnderWayRefusesTheNextUntilItsEndIsTaken)
{
    std::promise<void> release;
    std::atomic<int> runs = 0;
    ASSERT_TRUE(owner.run(
        [&, gate = release.get_future().share()] {
            ++runs;
            gate.wait();
        },
        {}));
    EXPECT_FALSE(owner.run([&] { ++runs; }, {}));
    release.set_value();
    ASSERT_TRUE(waitForEnd());
    // runs is atomic because the owner's thread increments it while the test reads it.
    EXPECT_EQ(runs, 1) << "a refused request never runs later";

    // The end may start the next request at once.
    bool chained = false;
    // The end callback runs on the front's thread and calls run() from there; it is accepted, so
    // the owner no longer counts as busy by the time it hands over the end.
    ASSERT_TRUE(owner.run([] {}, [&](const RequestOutcome&) { chained = owner.run([] {}, {}); }));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(chained);
    // Drains the chained request before the test ends.
    ASSERT_TRUE(waitForEnd());
}

// One thrown case: the name labels the instance, and exitCode and failure are the outcome the work
// must produce.
struct ThrownCase {
    const char* name;
    std::function<void()> work;
    std::optional<int> exitCode;
    std::string failure;
};

class RequestThatThrows : public LineOwnerTest, public ::testing::WithParamInterface<ThrownCase> {};

TEST_P(RequestThatThrows, EndsWithWhatItThrewAndTheOwnerTakesTheNext)
{
    std::optional<RequestOutcome> ended;
    ASSERT_TRUE(
        owner.run(GetParam().work, [&](const RequestOutcome& outcome) { ended = outcome; }));
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->exitCode, GetParam().exitCode);
    EXPECT_EQ(ended->failure, GetParam().failure);
    bool ranAfter = false;
    // After any throw, the owner still accepts a new request and runs it.
    ASSERT_TRUE(owner.run([&] { ranAfter = true; }, {}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(ranAfter);
}

// Traced: EndOfProcess{1} gives exit code 1, and EndOfProcess{0} gives exit code 0, which is not
// the same as having no code. runtime_error gives its what() text as the failure, and a thrown int
// gives "unknown error". The last lambda names each instance after its name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RequestThatThrows,
    ::testing::Values(ThrownCase{"EndOfProcess", [] { throw EndOfProcess{1}; }, 1, ""},
                      ThrownCase{"EndOfProcessWithZero", [] { throw EndOfProcess{0}; }, 0, ""},
                      ThrownCase{"Exception", [] { throw std::runtime_error("disk full"); },
                                 std::nullopt, "disk full"},
                      ThrownCase{"Anything", [] { throw 7; }, std::nullopt, "unknown error"}),
    [](const auto& info) { return std::string(info.param.name); });

// No fixture here: the test calls finish() itself, and the front is never run.
TEST(LineOwnerFinish, WaitsForTheRequestUnderWayAndTakesNoMore)
{
    QueuedFront front;
    LineOwner owner(front);
    std::promise<void> started;
    // Atomic because the owner's thread writes it and the test reads it after finish().
    std::atomic<bool> workEnded = false;
    ASSERT_TRUE(owner.run(
        [&] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            workEnded = true;
        },
        {}));
    // Waiting on started makes finish() come while the work is sleeping, so it must wait for the
    // work rather than find it done.
    started.get_future().wait();
    owner.finish();
    EXPECT_TRUE(workEnded);
    // After finish(), run() refuses even trivial work.
    EXPECT_FALSE(owner.run([] {}, {}));
}

} // namespace
} // namespace kivo::test
