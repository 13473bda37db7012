// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"
#include "tests/support/Fakes.h"
#include "tests/support/ScriptedLink.h"
#include "tests/support/TempDir.h"

#include "core/link/LinkOpener.h"
#include "core/panel/LineOwner.h"
#include "core/settings/Profile.h"
#include "gui/app/QtBusyHandler.h"
#include "gui/app/QtFrontThread.h"
#include "gui/inputs/InputsPage.h"
#include "gui/panel/MainWindow.h"
#include "gui/panel/StatusLabel.h"
#include "gui/serial/SerialPortPage.h"
#include "gui/serial/SerialPortPageIds.h"
#include "gui/terminal/TerminalEdit.h"
#include "gui/terminal/TerminalPage.h"
#include "sim/SimLink.h"

#include <gmock/gmock.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <QPushButton>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace kivo::test {
namespace {

// A link that notes which thread wrote each command, and holds the owner's next read until the
// test lets it go: the request is then under way, waiting for the device, for as long as the
// test needs. A read on the thread that made the link is never held, so a test that finds one
// fails rather than hangs.
class HeldLink final : public Link {
public:
    // The device is held by reference, so the simulated device behind each HeldLink must outlive
    // it; the fixture keeps it as a member declared before the opener and owner.
    explicit HeldLink(Link& device) : device_(device) {}

    // The writing thread is noted before the bytes go on, and the device's result is handed back
    // unchanged.
    long write(std::string_view bytes) override
    {
        {
            // The lock is needed because the owner thread writes while the GUI thread may be
            // calling writers().
            const std::lock_guard lock(mutex_);
            writers_.push_back(std::this_thread::get_id());
        }
        return device_.write(bytes);
    }
    long read(std::span<char> buffer) override
    {
        std::unique_lock lock(mutex_);
        // maker_ is the thread that constructed this link, so in the fixture, reads made on the
        // test's own thread pass straight to the device.
        if (std::this_thread::get_id() == maker_) {
            // The mutex is dropped before the device read, so a slow read never blocks hold,
            // release or writers.
            lock.unlock();
            return device_.read(buffer);
        }
        // If the test has not called hold, holding_ stays false and the wait below returns at
        // once, so the read goes straight through.
        holding_ = held_;
        // This wakes waitUntilHolding, which the test is blocked in on the GUI thread.
        changed_.notify_all();
        // The wait gives up the mutex while blocked, so release() can take it; the predicate also
        // covers spurious wakeups.
        changed_.wait(lock, [this] { return !held_; });
        // This is cleared before the device read, so a later waitUntilHolding sees only a read
        // held after it.
        holding_ = false;
        lock.unlock();
        return device_.read(buffer);
    }
    std::size_t purgeReceive() override { return device_.purgeReceive(); }
    // Line loss is whatever the test sets in hungUp, not anything the device reports.
    bool lineLost() const override { return hungUp; }
    // The port closes; the device behind it stays on, as a real one does.
    void close() override {}
    std::string errorText() const override { return device_.errorText(); }
    int readTimeoutMs() const override { return device_.readTimeoutMs(); }

    // This only arms the next read on another thread; a read already past its wait is not stopped.
    void hold()
    {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    // The notify wakes a held read to re-check held_; waiters in waitUntilHolding wake too, but
    // their predicate stays false.
    void release()
    {
        const std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // This gives up after five seconds with no read held and returns false, so tests assert on it
    // rather than hang.
    bool waitUntilHolding()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return holding_; });
    }
    // The far end has dropped the line.
    std::atomic<bool> hungUp = false;

    // The list is copied under the lock, so the caller keeps a stable snapshot while the owner
    // thread goes on writing.
    std::vector<std::thread::id> writers() const
    {
        const std::lock_guard lock(mutex_);
        return writers_;
    }

private:
    Link& device_;
    // The initializer runs during construction, on the constructing thread.
    const std::thread::id maker_ = std::this_thread::get_id();
    // The mutex is mutable so the const writers() can lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // held_ is what the test asked for; holding_ is whether a read is actually blocked on it right
    // now.
    bool held_ = false;
    bool holding_ = false;
    std::vector<std::thread::id> writers_;
};

// The panel as it runs, its bring-up on the line's owner thread, against the simulated device
// behind a held link (or another device a test puts on port "other").
class OwnerThreadWindow : public ::testing::Test {
protected:
    OwnerThreadWindow()
    {
        // Made before the window, so its first start holds the bring-up's first read.
        auto first = std::make_unique<HeldLink>(device);
        // link does not own its target: the opener's caller owns each HeldLink once the factory
        // returns it.
        link = first.get();
        link->hold();
        // The factory's first call hands over the prebuilt, held link; every later call builds a
        // fresh, unheld one and points link at it.
        opener.addBuiltInDevice("held",
                                [this, made = std::make_shared<std::unique_ptr<HeldLink>>(
                                           std::move(first))]() -> std::unique_ptr<Link> {
                                    // Moving out leaves *made empty, so this branch runs only on
                                    // the first open.
                                    if (*made)
                                        return std::move(*made);
                                    auto again = std::make_unique<HeldLink>(device);
                                    link = again.get();
                                    return again;
                                });
        // The port name "held" makes the window's first open go through the factory above.
        window = std::make_unique<gui::MainWindow>(
            SessionOptions{dir.file("Kivo.ini"), "held", dir.file("Kivolog.txt").string()},
            CommandChannel::Seams{clock, keys, prompter, processExit, busy}, opener, owner);
        // The startup timer is stopped so that the bring-up begins only when a test calls startUp.
        window->startupTimer().stop();
        // This counts every finished request; the question test checks that exactly one ends.
        QObject::connect(window.get(), &gui::MainWindow::requestFinished,
                         [this] { ++requestsFinished; });
    }

    // Brings the panel up and lets the device answer at once from then on.
    void startUp()
    {
        // The first read is let go before the bring-up starts, and the link stays unheld until a
        // test calls hold again.
        link->release();
        window->startUp();
        // A failing ASSERT here returns only from startUp, so the test itself carries on.
        ASSERT_TRUE(finishRequest());
    }

    // Runs the GUI thread's loop until the request under way has ended.
    bool finishRequest()
    {
        QElapsedTimer waited;
        waited.start();
        // The loop runs in 10 ms slices, so that results posted back to the GUI thread get
        // delivered, for up to 5000 ms.
        while (owner.busy() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !owner.busy();
    }

    // This is taken while the fixture is built, on the test's thread, which is also the GUI
    // thread.
    const std::thread::id guiThread = std::this_thread::get_id();
    // Members are destroyed in reverse order, so the window goes first, then owner, front and
    // opener, then the device, and the temp dir last.
    TempDir dir;
    ManualClock clock;
    FakeKeyState keys;
    RecordingPrompter prompter;
    RecordingExit processExit;
    gui::QtBusyHandler busy;
    sim::SimLink device;
    HeldLink* link = nullptr;
    LinkOpener opener;
    gui::QtFrontThread front;
    LineOwner owner{front};
    std::unique_ptr<gui::MainWindow> window;
    int requestsFinished = 0;
};

TEST_F(OwnerThreadWindow, TimersThatFireDuringTheBringUpLeaveTheLineToIt)
{
    window->setActivePage(Page::inputs);
    window->startUp();
    // The bring-up's first read is now blocked on the owner thread, so the request stays under
    // way.
    ASSERT_TRUE(link->waitUntilHolding());
    EXPECT_TRUE(owner.busy());
    // Every timer that may talk to the device fires while the request waits for it.
    window->lineWatch().start(0);
    window->serialPortPage().monitorTimer().start(0);
    static_cast<gui::InputsPage&>(window->page(Page::inputs)).refreshTimer().start(0);
    QTest::qWait(50);
    std::vector<std::thread::id> writers;
    // This is connected before release, so the writers are captured the moment the request ends,
    // before anything started after it can write.
    QObject::connect(window.get(), &gui::MainWindow::requestFinished,
                     [&] { writers = link->writers(); });
    link->release();
    ASSERT_TRUE(finishRequest());
    // This guards against Each passing on an empty list.
    ASSERT_FALSE(writers.empty());
    EXPECT_THAT(writers, ::testing::Each(::testing::Ne(guiThread)))
        << "nothing wrote from the GUI thread while the bring-up had the line";
    EXPECT_TRUE(window->session().app().linkEstablished);
    EXPECT_EQ(window->activePage(), Page::virtualScreen);
}

TEST_F(OwnerThreadWindow, QuestionAskedDuringTheBringUpIsPutOnTheGuiThread)
{
    // The device answers each write with the same fixed bytes rather than a prompt, so the
    // bring-up on this port has to ask the operator.
    ScriptedLink noise;
    noise.answerWrites("\x8f\x13\xfe\x81\x9c");
    opener.addBuiltInDevice("other", [&] { return std::make_unique<ForwardingLink>(noise); });
    // The bring-up now opens "other", so the held first link is never used.
    window->session().app().portName = "other";
    std::optional<bool> heldWhileAsked;
    // This records, at the moment the question shows, whether input is still held.
    prompter.whileAsking = [&] { heldWhileAsked = busy.holdingInput(); };
    window->startUp();
    // startUp has already returned while the request runs on the owner thread, so input is held.
    EXPECT_TRUE(busy.holdingInput());
    ASSERT_TRUE(finishRequest());
    // The optional stays empty if nothing was asked, which also fails this check.
    EXPECT_EQ(heldWhileAsked, false) << "the operator can answer";
    EXPECT_FALSE(busy.holdingInput());
    ASSERT_EQ(prompter.texts.size(), 1U);
    EXPECT_THAT(prompter.texts[0], ::testing::HasSubstr("other"));
    EXPECT_EQ(prompter.threads[0], guiThread);
    EXPECT_EQ(window->activePage(), Page::serialPort) << "the panel goes on once it is answered";
    EXPECT_EQ(requestsFinished, 1);
}

TEST_F(OwnerThreadWindow, ClosingTheWindowDuringTheBringUpEndsItInOrder)
{
    window->show();
    window->startUp();
    ASSERT_TRUE(link->waitUntilHolding());
    // The close is posted, so it arrives through the event loop the way a window system delivers
    // it.
    QCoreApplication::postEvent(window.get(), new QCloseEvent);
    QTest::qWait(20);
    EXPECT_TRUE(window->isVisible()) << "the close waits for the request to stop";
    link->release();
    // The close ends the process through the exit seam, and that surfaces as ProcessEnded thrown
    // out of finishRequest's event processing.
    EXPECT_THROW(finishRequest(), ProcessEnded);
    EXPECT_THAT(processExit.codes, ::testing::ElementsAre(0));
    EXPECT_FALSE(window->session().app().connected());
    EXPECT_EQ(Profile(dir.file("Kivo.ini")).readString("SERIALPORT", "baudrate"), "9600");
}

TEST_F(OwnerThreadWindow, ResetKivoBringsThePanelUpAgainOnTheOwnersThread)
{
    startUp();
    window->setActivePage(Page::serialPort);
    // This arms the next read, which the reset's bring-up makes on the owner thread.
    link->hold();
    findControl<QPushButton>(window->serialPortPage(), gui::serialPortPageIds::reset).click();
    ASSERT_TRUE(link->waitUntilHolding());
    EXPECT_TRUE(window->busy()) << "the click came back at once, the bring-up runs on";
    // Counting first lets the check below show that the reset's bring-up wrote something.
    const std::size_t before = link->writers().size();
    link->release();
    ASSERT_TRUE(finishRequest());
    const std::vector<std::thread::id> writers = link->writers();
    ASSERT_GT(writers.size(), before);
    EXPECT_THAT(writers, ::testing::Each(::testing::Ne(guiThread)));
    EXPECT_EQ(window->activePage(), Page::virtualScreen);
    EXPECT_TRUE(window->session().app().linkEstablished);
}

TEST_F(OwnerThreadWindow, ClickMadeWhileARequestRunsIsNeverCarriedOutAfterwards)
{
    startUp();
    window->show();
    window->setActivePage(Page::serialPort);
    link->hold();
    findControl<QPushButton>(window->serialPortPage(), gui::serialPortPageIds::reset).click();
    ASSERT_TRUE(link->waitUntilHolding());
    // Exit, clicked as the window system delivers it, while the reset waits for the device.
    QPushButton& exit = *window->findChild<QPushButton*>(QStringLiteral("exit"));
    QTest::mouseClick(&exit, Qt::LeftButton);
    // Queued events are delivered now, while the reset still waits for the device.
    QCoreApplication::processEvents();
    link->release();
    ASSERT_TRUE(finishRequest());
    // Anything queued to run after the request would run here; the window staying up and connected
    // shows the exit click was dropped.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->session().app().connected());
}

TEST_F(OwnerThreadWindow, TerminalCommandGoesOutFromTheOwnerAndItsAnswerShows)
{
    startUp();
    window->setActivePage(Page::terminal);
    gui::TerminalEdit& edit = window->terminal().edit();
    const std::size_t before = link->writers().size();
    QTest::keyClicks(&edit, QStringLiteral("wsr 1"));
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_TRUE(finishRequest());
    QCoreApplication::processEvents();
    const std::vector<std::thread::id> writers = link->writers();
    // Exactly one write is expected: the typed command.
    ASSERT_EQ(writers.size(), before + 1);
    EXPECT_NE(writers.back(), guiThread);
    EXPECT_THAT(edit.toPlainText().toStdString(),
                ::testing::EndsWith("> wsr 1\n1 0 0 640 480\n> "));
}

TEST_F(OwnerThreadWindow, LineLostWhileIdleIsSeenByTheOwnerAndEndsThePanelOnTheGuiThread)
{
    startUp();
    // hungUp makes lineLost report true from now on.
    link->hungUp = true;
    window->watchLine();
    EXPECT_THROW(finishRequest(), ProcessEnded);
    // Exit code 1 marks the lost line, where the close test ended with 0.
    EXPECT_THAT(processExit.codes, ::testing::ElementsAre(1));
    // This guards against Each passing on an empty list.
    ASSERT_FALSE(prompter.threads.empty());
    EXPECT_THAT(prompter.threads, ::testing::Each(guiThread));
}

TEST_F(OwnerThreadWindow, LostLineIsRejoinedThroughTheOwnerWhenAsked)
{
    // Rejoin is enabled before startUp, so a lost line is retried instead of ending the panel.
    window->session().rejoin().setEnabled(true);
    startUp();
    link->hungUp = true;
    window->watchLine();
    ASSERT_TRUE(finishRequest());
    EXPECT_TRUE(processExit.codes.empty());
    EXPECT_THAT(window->lineStatus().text().toStdString(), ::testing::StartsWith("Line lost at"));
    // The pause before the next try passes on the panel's clock.
    clock.now += LineRejoin::firstPauseMs;
    // The second watch is past the pause, so it makes the rejoin attempt.
    window->watchLine();
    ASSERT_TRUE(finishRequest());
    EXPECT_THAT(window->lineStatus().text().toStdString(), ::testing::StartsWith("Line rejoined"));
    EXPECT_FALSE(window->session().rejoin().waiting());
    EXPECT_TRUE(window->session().app().linkEstablished);
}

} // namespace
} // namespace kivo::test
