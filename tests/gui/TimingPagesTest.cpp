// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "core/timing/CurrentTimingRow.h"
#include "core/timing/TimingText.h"
#include "gui/app/CheckedEdit.h"
#include "gui/inputs/InputsPage.h"
#include "gui/inputs/InputsPageIds.h"
#include "gui/output/AdjustOutputDialogIds.h"
#include "gui/output/ChromaKeyDialogIds.h"
#include "gui/output/OutputPage.h"
#include "gui/output/OutputPageIds.h"
#include "gui/output/OutputTimingDialogIds.h"
#include "gui/timing/DropDownList.h"
#include "gui/timing/TimingListView.h"
#include "gui/timing/TimingPageIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <cstdio>
#include <functional>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace outputIds = gui::outputPageIds;
namespace inputsIds = gui::inputsPageIds;
namespace outputTimingIds = gui::outputTimingDialogIds;
namespace adjustOutputIds = gui::adjustOutputDialogIds;
namespace chromaKeyIds = gui::chromaKeyDialogIds;

// A status reply laid out as the device lays out "host" and "rgb N".
std::string statusReply(const std::string& first, const std::string& label, const TimingRecord& t)
{
    // Lays the values out in fixed-width columns under the header. The label is padded to 23
    // characters, then each field to the width of its heading plus its trailing spaces. For
    // example, HFP takes 4 ("HFP ") and HACT takes 5 ("HACT "). snprintf cuts the row at 119
    // characters.
    char values[120];
    std::snprintf(values, sizeof values, "%-23s%-4d%-4d%-4d%-5d%-4d%-3d%-4d%-5d%-6d%-5d%-5d%-5d%d",
                  label.c_str(), t.HFP, t.HS, t.HBP, t.HACT, t.VFP, t.VS, t.VBP, t.VACT, t.HFREQ,
                  t.SYNC, t.HPOL, t.VPOL, t.IL);
    // The header row starts with 23 spaces so that its column names sit over the padded values.
    // The reply ends with the "\r\n> " prompt, as each queued reply in this file does.
    return first +
           "                       HFP HS  HBP HACT VFP VS VBP VACT HFREQ SYNC HPOL VPOL IL\r\n" +
           values + "\r\n> ";
}

// The answer to a "host" query: the mode and a locked status, then the output timing row.
std::string hostReply(const std::string& mode, const TimingRecord& t)
{
    return statusReply("Output mode: " + mode + "\r\nOutput status: locked\r\n",
                       "Output timing:", t);
}

// The answer to "rgb N". For window 2 it gives "Window 2 input: locked" and the row label "Window
// 2 timing:".
std::string rgbReply(int window, const TimingRecord& t)
{
    const std::string name = "Window " + std::to_string(window);
    return statusReply(name + " input: locked\r\n", name + " timing:", t);
}

// The panel up against the simulated Quadrix (output settings 1, 2 and 4 are the user's, 3
// is empty; the output runs free at setting 1's timing; window 1 is video, window 2 RGB),
// then talking to a scripted link.
class TimingPages : public MainWindowFixture {
protected:
    // Every test starts with the main window up and shown, so pages can be switched and their
    // widgets grabbed.
    TimingPages()
    {
        startUp();
        window->show();
    }

    // Brings the page to the front before handing it back. The dynamic_cast to a reference throws
    // std::bad_cast if the page is of another type.
    gui::OutputPage& outputPage()
    {
        window->setActivePage(Page::output);
        return dynamic_cast<gui::OutputPage&>(window->page(Page::output));
    }
    gui::InputsPage& inputsPage()
    {
        window->setActivePage(Page::inputs);
        return dynamic_cast<gui::InputsPage&>(window->page(Page::inputs));
    }
    template <typename Control> Control& control(QWidget& page, int id)
    {
        return findControl<Control>(page, id);
    }
    // Emits the list's activated signal as a user pick would, without opening the drop-down.
    void choose(QWidget& page, int row)
    {
        // The row is the list index, so the setting number is one more: row 1 is setting 2.
        Q_EMIT control<gui::DropDownList>(page, gui::timingPageIds::list).activated(row);
    }
    int shownRow(QWidget& page)
    {
        return control<gui::DropDownList>(page, gui::timingPageIds::list).currentIndex();
    }
    void type(QWidget& page, int id, const QString& text)
    {
        // Focus and select-all make the typed keys replace whatever the edit already held.
        auto& box = control<gui::CheckedEdit>(page, id);
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    // Clicks `button` and, once the dialog it opens runs, hands the dialog to `inDialog`, which
    // may close it; it is closed after. The dialog's resource id is checked first. The page may
    // talk to the device before the dialog opens, so the check waits for a modal dialog.
    void clickIntoDialog(QPushButton& button, int dialogId,
                         const std::function<void(QDialog&)>& inDialog)
    {
        // button.click() does not return until the dialog closes, so the check runs from a 1 ms
        // timer. That timer keeps firing inside the dialog's own event loop. If no modal dialog
        // ever appears, click() returns, the timer is stopped and `ran` stays false.
        bool ran = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            ran = true;
            EXPECT_EQ(dialog->property(gui::controlIdProperty).toInt(), dialogId);
            inDialog(*dialog);
            // Rejects the dialog if `inDialog` left it open, so the blocked click() can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        button.click();
        // Stops the timer so it cannot fire later, against a dialog from another step.
        poll.stop();
        EXPECT_TRUE(ran);
    }
    // Queues the device's answers to the rectangle queries that follow a change of the output's
    // size (window n at n x 10, n x 20, 200 x 150) and returns the queries.
    std::vector<std::string> queueWindowRectangles()
    {
        std::vector<std::string> queries;
        // Queues one reply per window the mirror reports, in window order. Each reply is the
        // number, n*10, n*20, 200 and 150. Window 5 gets "5 50 100 200 150", which the first test
        // expects as destRect {50, 100, 250, 250}: the last two values are width and height.
        for (int n = 1; n <= static_cast<int>(window->mirror().windowCount); ++n) {
            const std::string number = std::to_string(n);
            link.queueReply(number + " " + std::to_string(n * 10) + " " + std::to_string(n * 20) +
                            " 200 150\r\n> ");
            queries.push_back("wdr " + number + "\n");
        }
        return queries;
    }
    const TimingRecord& outputSlot(int slot) const
    {
        // at() throws on a slot number past the list instead of reading out of range.
        return window->state().outputList.slots.at(static_cast<std::size_t>(slot));
    }
};

// Row 1 of the list is output setting 2, so choosing it sends "host load 2". Slot 1 must differ
// from the running output in width; otherwise the window rectangles would not be read again and
// the expected writes would be wrong.
TEST_F(TimingPages, ASettingRecalledFromTheListBecomesTheOutputAndStaysChosen)
{
    gui::OutputPage& page = outputPage();
    ASSERT_EQ(shownRow(page), 0);
    ASSERT_NE(outputSlot(1).HACT, window->mirror().outputTiming.HACT);
    // Replies in the order the writes come: a bare prompt for "host load 2", then a status for the
    // "host" read-back.
    link.queueReply("> ");
    link.queueReply(hostReply("free-run", outputSlot(1)));
    std::vector<std::string> expected{"host load 2\n", "host\n"};
    // The output changed size: the windows are read again, so the canvas shows the device's.
    for (const std::string& query : queueWindowRectangles())
        expected.push_back(query);
    choose(page, 1);
    EXPECT_THAT(wire(), ElementsAreArray(expected));
    // Window 5's rectangle comes from the queued answer, so the canvas now holds what the device
    // reported.
    EXPECT_EQ(window->mirror().window(5).destRect, (Rect{50, 100, 250, 250}));
    EXPECT_EQ(shownRow(page), 1);
    EXPECT_TRUE(control<QPushButton>(page, outputIds::deleteSetting).isEnabled());
    auto& list = control<gui::DropDownList>(page, gui::timingPageIds::list);
    // After the recall, row 27 of the list carries the output's current timing text.
    EXPECT_EQ(list.itemText(27).toStdString(), currentOutputRowText(outputSlot(1)));
    EXPECT_THAT(prompter.texts, IsEmpty());
}

// The first four steps repeat the recall of setting 2, and clearing the writes leaves only the
// Advanced button's traffic to check.
TEST_F(TimingPages, AdvancedReadsTheOutputThenAnEditAppliedInTheDialogGoesOut)
{
    gui::OutputPage& page = outputPage();
    link.queueReply("> ");
    link.queueReply(hostReply("free-run", outputSlot(1)));
    queueWindowRectangles();
    choose(page, 1);
    link.writes.clear();
    // Answer to the "host" read that Advanced sends before its dialog opens.
    link.queueReply(hostReply("free-run", outputSlot(1)));
    TimingRecord edited = outputSlot(1);
    edited.HFP = 30;
    clickIntoDialog(control<QPushButton>(page, outputIds::advanced), outputTimingIds::dialog,
                    [&](QDialog& dialog) {
                        auto& porch = findControl<gui::CheckedEdit>(
                            dialog, outputTimingIds::horizontalFrontPorch);
                        // The dialog opens showing the front porch just read from the device.
                        EXPECT_EQ(porch.text().toInt(), outputSlot(1).HFP);
                        porch.setFocus();
                        porch.selectAll();
                        QTest::keyClicks(&porch, QStringLiteral("30"));
                        QTest::keyClick(&porch, Qt::Key_Return);
                        // Queued before Apply: a prompt for the "ht" line and a status carrying
                        // the edited timing for the read-back that follows.
                        link.queueReply("> ");
                        link.queueReply(hostReply("free-run", edited));
                        findControl<QPushButton>(dialog, outputTimingIds::apply).click();
                        findControl<QPushButton>(dialog, outputTimingIds::done).click();
                    });
    const TimingRecord& t = edited;
    // The "ht" line carries all thirteen fields in the status column order, space-separated. Only
    // HFP differs from the recalled setting.
    char sent[120];
    std::snprintf(sent, sizeof sent, "ht %d %d %d %d %d %d %d %d %d %d %d %d %d\n", t.HFP, t.HS,
                  t.HBP, t.HACT, t.VFP, t.VS, t.VBP, t.VACT, t.HFREQ, t.SYNC, t.HPOL, t.VPOL, t.IL);
    EXPECT_THAT(wire(), ElementsAre("host\n", sent, "host\n"));
    EXPECT_EQ(window->mirror().outputTiming.HFP, 30);
    EXPECT_THAT(prompter.texts, IsEmpty());
}

TEST_F(TimingPages, InteractiveAdjustmentOfTheOutputSendsItsKeysAndCancelPutsTheTimingBack)
{
    gui::OutputPage& page = outputPage();
    // Four replies for the whole exchange, the first being the device's answer to starting the
    // adjustment.
    link.queueReply("Adjusting the output\r\n");
    link.queueReply("> ");
    link.queueReply("> ");
    link.queueReply(hostReply("free-run", outputSlot(0)));
    clickIntoDialog(control<QPushButton>(page, outputIds::interactiveAdjustment),
                    adjustOutputIds::dialog, [&](QDialog& dialog) {
                        findControl<QPushButton>(dialog, adjustOutputIds::right).click();
                        findControl<QPushButton>(dialog, adjustOutputIds::cancel).click();
                    });
    // Five writes: "hi" starts the adjustment, "l" from the Right button, "q" from Cancel, then a
    // timing line and a "host" read-back. Only the "ht " prefix of the timing line is checked.
    ASSERT_EQ(wire().size(), 5U);
    EXPECT_EQ(wire()[0], "hi\n");
    EXPECT_EQ(wire()[1], "l");
    EXPECT_EQ(wire()[2], "q");
    EXPECT_EQ(wire()[3].rfind("ht ", 0), 0U);
    EXPECT_EQ(wire()[4], "host\n");
}

TEST_F(TimingPages, AdjustChromaKeyOpensItsDialogOverWhatTheDeviceSays)
{
    // Chroma key is disabled in free run (see the autosync test), so the output is set to autosync
    // first.
    window->mirror().outputFreeRun = false;
    gui::OutputPage& page = outputPage();
    link.queueReply("Chroma key on\r\n> ");
    // The second number in the limits line is the one the red maximum slider is expected to take
    // (175).
    link.queueReply("Chroma key limits (mV): -270 175 0 500 522 1250\r\n> ");
    clickIntoDialog(control<QPushButton>(page, outputIds::chromaKey), chromaKeyIds::dialog,
                    [](QDialog& dialog) {
                        EXPECT_EQ(findControl<QSlider>(dialog, chromaKeyIds::redMaxSlider).value(),
                                  175);
                    });
}

TEST_F(TimingPages, AnEmptySettingIsRefusedAndTheChoiceStays)
{
    gui::OutputPage& page = outputPage();
    // Row 2 is setting 3, the empty one.
    choose(page, 2);
    ASSERT_FALSE(prompter.texts.empty());
    EXPECT_EQ(prompter.texts.back(), "Output preset 3 is empty.");
    // The refusal puts the list back on row 0 and sends nothing.
    EXPECT_EQ(shownRow(page), 0);
    EXPECT_THAT(wire(), IsEmpty());
}

TEST_F(TimingPages, AddStoresTheOutputTimingAndDeleteForgetsIt)
{
    // Every write is answered with a prompt, so no reply needs queuing per command.
    link.answerWrites("> ");
    gui::OutputPage& page = outputPage();
    type(page, outputIds::number, QStringLiteral("3"));
    type(page, outputIds::name, QStringLiteral("Wall"));
    control<QPushButton>(page, outputIds::add).click();
    // Add names the setting first, then saves it under the typed number.
    EXPECT_THAT(wire(), ElementsAre("host name \"Wall\"\n", "host save 3\n"));
    auto& list = control<gui::DropDownList>(page, gui::timingPageIds::list);
    // The new setting appears at row 2 (setting 3) and becomes the shown row. Both entry fields
    // are then cleared.
    EXPECT_TRUE(list.itemText(2).startsWith(QStringLiteral("3   Wall ")));
    EXPECT_EQ(shownRow(page), 2);
    EXPECT_TRUE(control<gui::CheckedEdit>(page, outputIds::number).text().isEmpty());
    EXPECT_TRUE(control<gui::CheckedEdit>(page, outputIds::name).text().isEmpty());

    auto& remove = control<QPushButton>(page, outputIds::deleteSetting);
    ASSERT_TRUE(remove.isEnabled());
    remove.click();
    // Delete removes the shown setting and puts the placeholder row back, after which Delete is
    // disabled.
    EXPECT_EQ(wire().back(), "hdel 3\n");
    EXPECT_EQ(list.itemText(2).toStdString(), placeholderRow(3));
    EXPECT_FALSE(remove.isEnabled());
}

TEST_F(TimingPages, AutosyncAndFreeRunAskFirstAndWaitForTheDevice)
{
    gui::OutputPage& page = outputPage();
    auto& freeRun = control<QRadioButton>(page, outputIds::freeRun);
    auto& autosync = control<QRadioButton>(page, outputIds::autosync);
    auto& chromaKey = control<QPushButton>(page, outputIds::chromaKey);
    ASSERT_TRUE(freeRun.isChecked());
    EXPECT_FALSE(chromaKey.isEnabled());

    // The first question is answered no: nothing is sent and free run stays checked.
    prompter.answers = {Prompter::Answer::no};
    autosync.click();
    EXPECT_EQ(prompter.texts.back(), std::string(loadString(StringId::autosyncQuestion)));
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_TRUE(freeRun.isChecked());

    // The prompt after "host auto", then the answer to the first "host".
    link.queue("> ");
    link.queueReply(hostReply("autosync", outputSlot(0)));
    const std::int64_t asked = clock.now;
    autosync.click();
    EXPECT_THAT(wire(), ElementsAre("host auto\n", "host\n"));
    // Waiting for the lock moves the fixture clock on by at least 1200 before the "host" read.
    EXPECT_GE(clock.now - asked, 1200);
    EXPECT_TRUE(autosync.isChecked());
    EXPECT_TRUE(chromaKey.isEnabled());
    EXPECT_FALSE(window->mirror().outputFreeRun);

    link.writes.clear();
    link.queue("> ");
    link.queueReply(hostReply("free-run", outputSlot(0)));
    freeRun.click();
    EXPECT_EQ(prompter.texts.back(), std::string(loadString(StringId::freeRunQuestion)));
    // Going back to free run also asks first, then sends "host free" and reads the output again.
    EXPECT_THAT(wire(), ElementsAre("host free\n", "host\n"));
    EXPECT_TRUE(freeRun.isChecked());
    EXPECT_FALSE(chromaKey.isEnabled());
    EXPECT_EQ(shownRow(page), 0);
}

TEST_F(TimingPages, ClosingTheWindowWhileAutosyncWaitsGivesItUpAndEndsInOrder)
{
    gui::OutputPage& page = outputPage();
    QString shownWhileWaiting;
    link.queue("> ");
    // Runs at the first read after the queued prompt. It records the wait label as it stands, then
    // posts a close to the main window while autosync is still waiting.
    link.atNextRead = [&] {
        shownWhileWaiting = page.findChild<QLabel*>(QStringLiteral("lockWait"))->text();
        QCoreApplication::postEvent(window.get(), new QCloseEvent);
    };
    // The close ends the wait by throwing ProcessEnded out of the model call. Before the link is
    // closed, the output is returned to free run and echo is turned on.
    EXPECT_THROW(page.model().autosyncClicked(), ProcessEnded);
    EXPECT_EQ(shownWhileWaiting.toStdString(), "Autosync: waiting for the reference signal... 0 s");
    EXPECT_THAT(wire(), ElementsAre("host auto\n", "host\n", "host free\n", "echo on\n"));
    EXPECT_TRUE(link.closed);
}

TEST_F(TimingPages, AVideoWindowHasNoListAndAnRgbWindowShowsItsTimingAsRow51)
{
    gui::InputsPage& page = inputsPage();
    // Window 1 is a video window: picking it sends nothing and leaves the list and the timing
    // buttons disabled.
    control<QRadioButton>(page, inputsIds::windowButton(1)).click();
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_FALSE(page.listView().isEnabled());
    EXPECT_FALSE(control<QPushButton>(page, inputsIds::add).isEnabled());
    EXPECT_FALSE(control<QPushButton>(page, inputsIds::advanced).isEnabled());
    EXPECT_FALSE(control<QPushButton>(page, inputsIds::interactiveAdjustment).isEnabled());
    const int connector = static_cast<int>(window->mirror().window(1).inputConnector);
    // The three connector buttons are enabled, and exactly the one matching the window's input
    // connector is checked.
    for (int i = 0; i < 3; ++i) {
        auto& type = control<QRadioButton>(page, inputsIds::composite + i);
        EXPECT_TRUE(type.isEnabled()) << i;
        EXPECT_EQ(type.isChecked(), i == connector) << i;
    }
    EXPECT_FALSE(control<QRadioButton>(page, inputsIds::rgb).isEnabled());

    const TimingRecord xga = outputSlot(0);
    // Window 2 is RGB, so picking it queries its timing with "rgb 2"; the reply uses setting 1's
    // timing.
    link.queueReply(rgbReply(2, xga));
    control<QRadioButton>(page, inputsIds::windowButton(2)).click();
    EXPECT_THAT(wire(), ElementsAre("rgb 2\n"));
    EXPECT_TRUE(control<QRadioButton>(page, inputsIds::rgb).isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(control<QRadioButton>(page, inputsIds::composite + i).isEnabled()) << i;
    auto& list = control<gui::DropDownList>(page, gui::timingPageIds::list);
    // Picking window 2 leaves 51 rows in the list, the last (index 50) showing the window's
    // current timing.
    ASSERT_EQ(list.count(), 51);
    EXPECT_EQ(list.itemText(50).toStdString(), currentInputRowText(2, xga));
    EXPECT_TRUE(page.listView().isEnabled());
    EXPECT_TRUE(control<QCheckBox>(page, inputsIds::loadImageSettings).isVisibleTo(&page));
}

TEST_F(TimingPages, ASettingRecalledWithItsImageSettingsSendsTheLevelsAfterIt)
{
    gui::InputsPage& page = inputsPage();
    const TimingRecord xga = outputSlot(0);
    link.queueReply(rgbReply(2, xga));
    control<QRadioButton>(page, inputsIds::windowButton(2)).click();
    // Turns slot 6 (setting 7) into a named setting with image levels. Its row text is updated in
    // both the slot and the list rows so the page shows it.
    TimingList& inputs = window->state().inputList;
    TimingRecord& seventh = inputs.slots[6];
    seventh = xga;
    seventh.NAME = "Stage";
    seventh.brightness = 12;
    seventh.contrast = 90;
    seventh.gamma = 1.4;
    seventh.rowText = inputs.rows[6] = formatRowText(7, seventh);
    control<QCheckBox>(page, inputsIds::loadImageSettings).click();
    link.writes.clear();

    link.queueReply("> ");
    link.queueReply(rgbReply(2, xga));
    const std::int64_t recalled = clock.now;
    choose(page, 6);
    // The recall, then a read-back of the window, then the three image levels in the order
    // brightness, contrast, gamma. Note the two spaces before 7 in the first line.
    EXPECT_THAT(wire(), ElementsAre("rgbload 2  7\n", "rgb 2\n", "bright 2 12\n", "contrast 2 90\n",
                                    "gamma 2 1.4\n"));
    // At least 200 passes on the fixture clock between the recall and the level writes.
    EXPECT_GE(clock.now - recalled, 200);
    EXPECT_EQ(window->mirror().window(2).contrast, 90);
    EXPECT_EQ(shownRow(page), 6);
}

TEST_F(TimingPages, AnRgbWindowsTimingIsReadAgainShortlyAfterThePageComesToTheFront)
{
    // Window 2 is made current before the page is shown, so the page comes up on an RGB window.
    app().currentWindow = 2;
    link.queueReply(rgbReply(2, outputSlot(0)));
    gui::InputsPage& page = inputsPage();
    QTimer& timer = page.refreshTimer();
    ASSERT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    // Showing the page only starts a single-shot 100 ms timer, and nothing is written yet.
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_THAT(wire(), IsEmpty());
    // Waits up to two seconds of real time for the timer to fire and send the read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wire().empty(); }, 2000));
    EXPECT_THAT(wire(), ElementsAre("rgb 2\n"));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(shownRow(page), 0);
}

} // namespace
} // namespace kivo::test
