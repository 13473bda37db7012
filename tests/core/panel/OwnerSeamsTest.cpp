// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Fakes.h"
#include "tests/support/QueuedFront.h"

#include "core/panel/LineOwner.h"
#include "core/panel/OwnerSeams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace kivo::test {
namespace {

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;
using Icon = Prompter::Icon;

// Tests OwnerSeams, which stands between request code and the key state, the prompter, the process
// exit and the busy handler. On the front's thread every seam calls straight through. From a
// request on the LineOwner's thread, a question is posted to the QueuedFront and answered on the
// test's thread. endProcess unwinds the request and carries its code in the RequestOutcome, and
// key reads give what the front last saw. abandon() gives open questions their answer that changes
// nothing and makes abortRequested true; AbortingBusy lets tests set the front end's own abort
// flag.
class AbortingBusy final : public BusyHandler {
public:
    bool abortRequested() const override { return abort; }
    // Atomic because request threads read it while the test sets it.
    std::atomic<bool> abort = false;
};

class OwnerSeamsTest : public ::testing::Test {
protected:
    // Runs `work` as a request and everything it posts until it has ended.
    RequestOutcome request(const std::function<void()>& work)
    {
        // ended is written by the end callback, which runs on this thread inside runUntil before
        // the function returns.
        RequestOutcome ended;
        EXPECT_TRUE(owner.run(work, [&](const RequestOutcome& outcome) { ended = outcome; }));
        EXPECT_TRUE(front.runUntil([this] { return !owner.busy(); }));
        return ended;
    }

    FakeKeyState keys;
    RecordingPrompter prompter;
    RecordingExit processExit;
    AbortingBusy busy;
    QueuedFront front;
    LineOwner owner{front};
    // Built last because it holds references to every member above it.
    OwnerSeams seams{{keys, prompter, processExit, busy}, owner, front};
};

TEST_F(OwnerSeamsTest, OnTheFrontsThreadEverySeamGoesStraightThrough)
{
    keys.shift = true;
    EXPECT_TRUE(seams.shiftHeld());
    EXPECT_FALSE(seams.altHeld());
    prompter.answers = {Answer::no};
    EXPECT_EQ(seams.ask("Overwrite?", Buttons::yesNo, Icon::question, ""), Answer::no);
    // The recording prompter notes the thread of each question it shows.
    EXPECT_EQ(prompter.threads, std::vector{std::this_thread::get_id()});
    // On the front's thread, endProcess records the code with processExit and then throws.
    EXPECT_THROW(seams.endProcess(3), ProcessEnded);
    EXPECT_EQ(processExit.codes, std::vector<int>{3});
}

TEST_F(OwnerSeamsTest, QuestionInARequestIsAskedOnTheFrontsThreadAndItsAnswerComesBack)
{
    prompter.answers = {Answer::no};
    Answer answered = Answer::cancel;
    std::thread::id requestThread;
    request([&] {
        requestThread = std::this_thread::get_id();
        // ask blocks the request thread until runUntil, inside request(), runs the question on the
        // test's thread.
        answered = seams.ask("Delete the presentation?", Buttons::yesNo, Icon::question, "");
    });
    EXPECT_EQ(prompter.threads, std::vector{std::this_thread::get_id()});
    EXPECT_NE(requestThread, std::this_thread::get_id());
    EXPECT_EQ(answered, Answer::no);
    EXPECT_EQ(prompter.texts, std::vector<std::string>{"Delete the presentation?"});
}

struct DeclinedCase {
    const char* name;
    std::function<Answer(OwnerSeams&)> ask;
    Answer declined;
};

class QuestionLeftOpen : public OwnerSeamsTest,
                         public ::testing::WithParamInterface<DeclinedCase> {};

// The front end goes away with a question open: the request takes the choice that changes
// nothing and goes on to its end instead of waiting for ever.
TEST_P(QuestionLeftOpen, IsDeclinedOnceTheFrontEndGoes)
{
    std::optional<Answer> answered;
    std::promise<void> asking;
    ASSERT_TRUE(owner.run(
        [&] {
            asking.set_value();
            answered = GetParam().ask(seams);
        },
        {}));
    // The front is never run here, so abandon() is the only thing that can end the question.
    // finish() then waits for the request to finish with the declined answer.
    asking.get_future().wait();
    seams.abandon();
    owner.finish();
    EXPECT_EQ(answered, GetParam().declined);
    EXPECT_TRUE(prompter.texts.empty()) << "the front end never ran the question";
    EXPECT_TRUE(seams.abortRequested());
}

// Traced: ok alone declines as ok, okCancel as cancel, yesNo as no, and askDefaultNo as no.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionLeftOpen,
    ::testing::Values(
        DeclinedCase{"Ok", [](OwnerSeams& s) { return s.ask("t", Buttons::ok, Icon::error, ""); },
                     Answer::ok},
        DeclinedCase{"OkCancel",
                     [](OwnerSeams& s) { return s.ask("t", Buttons::okCancel, Icon::warning, ""); },
                     Answer::cancel},
        DeclinedCase{"YesNo",
                     [](OwnerSeams& s) { return s.ask("t", Buttons::yesNo, Icon::question, ""); },
                     Answer::no},
        DeclinedCase{"DefaultNo",
                     [](OwnerSeams& s) { return s.askDefaultNo("t", Icon::question, ""); },
                     Answer::no}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnerSeamsTest, WayOutInARequestUnwindsItAndHandsTheStatusOver)
{
    bool carriedOn = false;
    const RequestOutcome ended = request([&] {
        // endProcess throws out of the work, so carriedOn stays false and code 1 reaches the
        // outcome.
        seams.endProcess(1);
        carriedOn = true;
    });
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_FALSE(carriedOn);
    // A request's exit code reaches only the RequestOutcome; nothing is recorded with processExit.
    EXPECT_TRUE(processExit.codes.empty()) << "the front end ends the process, not the request";
}

TEST_F(OwnerSeamsTest, KeysInARequestAreThoseTheFrontSawAMomentAgo)
{
    keys.shift = true;
    keys.alt = true;
    std::atomic<bool> seen = false;
    // The request keeps looking, as a read loop does, while the front end answers.
    ASSERT_TRUE(owner.run(
        [&] {
            // The loop polls until the request sees both keys, and the abort check gives it a way
            // out. runUntil below runs the front while it polls.
            while (!seams.abortRequested() && !(seams.shiftHeld() && seams.altHeld()))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            seen = seams.shiftHeld() && seams.altHeld();
        },
        {}));
    EXPECT_TRUE(front.runUntil([&] { return !owner.busy(); }));
    EXPECT_TRUE(seen);
}

TEST_F(OwnerSeamsTest, AbortIsTheFrontEndsOrTheAbandonment)
{
    EXPECT_FALSE(seams.abortRequested());
    // Either source alone makes abortRequested true; the second check clears the busy flag first
    // so that only abandon() counts.
    busy.abort = true;
    EXPECT_TRUE(seams.abortRequested());
    busy.abort = false;
    seams.abandon();
    EXPECT_TRUE(seams.abortRequested());
}

} // namespace
} // namespace kivo::test
