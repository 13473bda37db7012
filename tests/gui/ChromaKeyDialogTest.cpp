// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "gui/app/CheckedEdit.h"
#include "gui/output/ChromaKeyDialog.h"
#include "gui/output/ChromaKeyDialogIds.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gmock/gmock.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace ids = gui::chromaKeyDialogIds;

// The dialog opened on the simulated Quadrix (firmware 3.1) in chroma key mode.
class ChromaKeyDialogTest : public MainWindowFixture {
protected:
    ChromaKeyDialogTest()
    {
        // Startup runs first; the two replies queued after it are then the answers initialise()
        // reads.
        startUp();
        link.queueReply("Chroma key on\r\n> ");
        // Per the tests below, the six limits start red min -270, red max 175, green min 0.
        link.queueReply("Chroma key limits (mV): -270 175 0 500 522 1250\r\n> ");
        dialog.initialise();
        // Clearing the writes leaves each test's wire() holding only the commands that test
        // causes.
        link.writes.clear();
    }

    // A limits command taken, and the limits the device then reports.
    void takeLimits(const std::string& reported)
    {
        // The bare prompt answers the ckc that sets the limits; the second reply answers the ckc
        // query that follows it.
        link.queueReply("> ");
        link.queueReply("Chroma key limits (mV): " + reported + "\r\n> ");
    }

    template <typename Control> Control& control(int id)
    {
        return findControl<Control>(dialog, id);
    }

    // This member is built before the constructor body runs, and so before startUp().
    gui::ChromaKeyDialog dialog{window->session(), window.get()};
};

TEST_F(ChromaKeyDialogTest, NoTwoControlsShareAnId)
{
    EXPECT_THAT(sharedControlIds(dialog), ::testing::IsEmpty());
}

TEST_F(ChromaKeyDialogTest, ShowsWhatTheDeviceSaid)
{
    EXPECT_EQ(control<QSlider>(ids::redMaxSlider).value(), 175);
    EXPECT_EQ(control<gui::CheckedEdit>(ids::greenMinEdit).text(), QStringLiteral("0"));
    EXPECT_TRUE(control<QRadioButton>(ids::chromaKey).isChecked());
    EXPECT_TRUE(control<QSlider>(ids::redMinSlider).isEnabled());
}

TEST_F(ChromaKeyDialogTest, APresetSendsItsLimitsAndShowsThem)
{
    // The cyan preset sends all six limits, then queries them. The green min box then shows 522
    // from the reply to that query.
    takeLimits("-270 175 522 1250 522 1250");
    control<QPushButton>(ids::cyan).click();
    EXPECT_THAT(wire(), ElementsAre("ckc -270 175 522 1250 522 1250\n", "ckc\n"));
    EXPECT_EQ(control<gui::CheckedEdit>(ids::greenMinEdit).text(), QStringLiteral("522"));
}

TEST_F(ChromaKeyDialogTest, ARefusedDragGoesBackToTheLimitsTheDeviceHolds)
{
    link.queueReply("Error: busy\r\n> ");
    QSlider& slider = control<QSlider>(ids::redMaxSlider);
    // Holding the slider down acts as a drag, which sends nothing until it is released.
    slider.setSliderDown(true);
    slider.setValue(900);
    slider.setSliderDown(false);
    // The device answered "Error: busy", so the slider goes back to the 175 it reported.
    EXPECT_EQ(slider.value(), 175);
    EXPECT_EQ(control<gui::CheckedEdit>(ids::redMaxEdit).text(), QStringLiteral("175"));
    // The refusal message quotes the limits that were tried, with 900 in the red max place.
    EXPECT_EQ(prompter.texts.back(),
              "The Quadrix did not take the chroma key limits -270 900 0 500 522 1250 (mV).");
}

TEST_F(ChromaKeyDialogTest, ADragPastTheMaximumStopsThereAndSendsAtTheRelease)
{
    QSlider& slider = control<QSlider>(ids::redMinSlider);
    slider.setSliderDown(true);
    // A red min of 400 would pass red max 175, so the slider stops at 175.
    slider.setValue(400);
    EXPECT_EQ(slider.value(), 175);
    EXPECT_TRUE(wire().empty());
    takeLimits("175 175 0 500 522 1250");
    // Only the release sends, carrying 175 for both red limits.
    slider.setSliderDown(false);
    EXPECT_THAT(wire(), ElementsAre("ckc 175 175 0 500 522 1250\n", "ckc\n"));
}

TEST_F(ChromaKeyDialogTest, ATypedLimitOutOfRangeIsRefused)
{
    auto& edit = control<gui::CheckedEdit>(ids::redMaxEdit);
    edit.setFocus();
    edit.selectAll();
    // -300 is below the lower bound of -270, so Enter brings the range message and the box goes
    // back to 175.
    QTest::keyClicks(&edit, QStringLiteral("-300"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(prompter.texts.back(), "The current range of values allowed for this parameter is "
                                     "-270 to 1250, inclusive. Integers only.");
    EXPECT_EQ(edit.text(), QStringLiteral("175"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("900"));
    // The replies are queued after typing but before Enter, since Enter is what sends.
    takeLimits("-270 900 0 500 522 1250");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_THAT(wire(), ElementsAre("ckc -270 900 0 500 522 1250\n", "ckc\n"));
    EXPECT_EQ(control<QSlider>(ids::redMaxSlider).value(), 900);
}

TEST_F(ChromaKeyDialogTest, EnterInAnUnchangedBoxSendsNothing)
{
    auto& edit = control<gui::CheckedEdit>(ids::redMaxEdit);
    edit.setFocus();
    // The text is still 175, so Enter finds nothing to send.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_THAT(wire(), IsEmpty());
    EXPECT_EQ(edit.text(), QStringLiteral("175"));
}

TEST_F(ChromaKeyDialogTest, InsertModeLocksTheLimits)
{
    // The bare prompt answers "ck off"; the query then reports the mode as off.
    link.queueReply("> ");
    link.queueReply("Chroma key off\r\n> ");
    control<QRadioButton>(ids::insert).click();
    // In Insert mode both the sliders and the presets are disabled.
    EXPECT_THAT(wire(), ElementsAre("ck off\n", "ck\n"));
    EXPECT_FALSE(control<QSlider>(ids::redMinSlider).isEnabled());
    EXPECT_FALSE(control<QPushButton>(ids::cyan).isEnabled());
}

TEST_F(ChromaKeyDialogTest, ARefusedModeChangeShowsTheModeTheDeviceKept)
{
    // "ck off" is refused and the following query still reports on, so the radio goes back to
    // Chroma key.
    link.queueReply("Error: busy\r\n> ");
    link.queueReply("Chroma key on\r\n> ");
    control<QRadioButton>(ids::insert).click();
    EXPECT_TRUE(control<QRadioButton>(ids::chromaKey).isChecked());
    EXPECT_TRUE(control<QSlider>(ids::redMinSlider).isEnabled());
    EXPECT_EQ(prompter.texts.back(), "The Quadrix did not switch to Insert mode.");
}

} // namespace
} // namespace kivo::test
