// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "gui/app/CheckedEdit.h"
#include "gui/image/AutoRepeatButton.h"
#include "gui/image/ImageControlsPage.h"
#include "gui/image/ImageControlsPageIds.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gmock/gmock.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace ids = gui::imageControlsPageIds;

// The panel up against the simulated Quadrix, which keeps answering after the bring-up, shown
// on the Image Controls page for window 1 (a 640 x 480 video input, in front); the commands
// it writes from then on are recorded.
class ImageControlsPage : public MainWindowFixture {
protected:
    // The panel is brought up against the simulated device first; then its link is pointed at the
    // recorder, which keeps the simulated device answering and logs every write into written. The
    // window must be shown and active for the focus checks in these tests to hold. The final
    // sent() throws away what the page switch wrote, so each test's first sent() holds only its
    // own commands.
    ImageControlsPage()
    {
        startUp();
        // After startUp the panel's link points at the scripted link; this redirect is what lets
        // the page's commands still get answers.
        panelLink->retarget(recorder);
        window->show();
        window->activateWindow();
        // Keyboard focus only goes to an active window, so without this hasFocus() and the typed
        // keys in the tests would fail.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->setActivePage(Page::imageControls);
        sent();
    }
    // The panel outlives the recorder: its last words go to the scripted link.
    ~ImageControlsPage() override { panelLink->retarget(link); }

    gui::ImageControlsPage& page()
    {
        // The reference dynamic_cast throws std::bad_cast if the page in that slot is of another
        // class.
        return dynamic_cast<gui::ImageControlsPage&>(window->page(Page::imageControls));
    }
    template <typename Control> Control& control(int id)
    {
        // Throws std::runtime_error when no child of the page carries that id, so a wrong id fails
        // the test at once.
        return findControl<Control>(page(), id);
    }
    // The commands written since the last call, without their line feeds.
    std::vector<std::string> sent()
    {
        // Each entry of written is cut at its first '\n'; one without a line feed gives find() ==
        // npos and is kept whole.
        std::vector<std::string> lines;
        for (; seen_ < written.size(); ++seen_)
            lines.push_back(written[seen_].substr(0, written[seen_].find('\n')));
        return lines;
    }
    void typeAndEnter(QWidget& box, const QString& text)
    {
        box.setFocus();
        // Ctrl+A selects the box's current text so the typed text replaces it instead of being
        // added to it.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }

    // Declared before recorder on purpose: members are built in declaration order, and recorder is
    // handed a pointer to this vector.
    std::vector<std::string> written;
    ForwardingLink recorder{simulated, &written};

private:
    // Index of the first entry of written that sent() has not yet returned; it only grows.
    std::size_t seen_ = 0;
};

// On the 640 x 480 input, zooming in moves each edge 32 across and 24 down: 640 - 2*32 = 576 and
// 480 - 2*24 = 432. Zooming out from 0 24 576 432 widens each edge by the same step, with the left
// clamped at 0: right 576 + 32 = 608, top 24 - 24 = 0, bottom 456 + 24 = 480. Each new rectangle
// is followed by a bare "wsr 1".
TEST_F(ImageControlsPage, ButtonsZoomAndPanWithTheExactCommands)
{
    ASSERT_EQ(page().sourceRectangle().window(), 1);
    gui::AutoRepeatButton& in = page().zoomButton(ZoomKind::in);
    gui::AutoRepeatButton& out = page().zoomButton(ZoomKind::out);
    EXPECT_FALSE(out.isEnabled()) << "the full picture cannot zoom out";
    QTest::mouseClick(&in, Qt::LeftButton);
    EXPECT_THAT(sent(), ElementsAre("wsr 1 32 24 576 432", "wsr 1"));
    EXPECT_EQ(control<gui::CheckedEdit>(ids::sourceBox).text(), "32 24 576 432");
    EXPECT_TRUE(out.isEnabled());

    // Left moves the rectangle by 32, from 32 to 0, keeping its size.
    QTest::mouseClick(&page().zoomButton(ZoomKind::left), Qt::LeftButton);
    EXPECT_THAT(sent(), ElementsAre("wsr 1 0 24 576 432", "wsr 1"));
    QTest::mouseClick(&page().zoomButton(ZoomKind::left), Qt::LeftButton);
    EXPECT_THAT(sent(), IsEmpty()) << "left stops at the input's edge";
    QTest::mouseClick(&out, Qt::LeftButton);
    EXPECT_THAT(sent(), ElementsAre("wsr 1 0 0 608 480", "wsr 1"));
}

TEST_F(ImageControlsPage, AHeldButtonBeatsEvery500MsUntilReleased)
{
    gui::AutoRepeatButton& right = page().zoomButton(ZoomKind::right);
    // Holding the button down starts a 500 ms repeat timer, and the source rectangle records that
    // the right button is pressed.
    QTest::mousePress(&right, Qt::LeftButton);
    EXPECT_TRUE(right.repeatTimer().isActive());
    EXPECT_EQ(right.repeatTimer().interval(), 500);
    EXPECT_TRUE(page().sourceRectangle().autoRepeat(ZoomKind::right).pressed());
    QTest::mouseRelease(&right, Qt::LeftButton);
    EXPECT_FALSE(right.repeatTimer().isActive());
}

TEST_F(ImageControlsPage, ReleasingAHeldButtonWhileTheDeviceIsBusyStillEndsTheRepeat)
{
    gui::AutoRepeatButton& right = page().zoomButton(ZoomKind::right);
    QTest::mousePress(&right, Qt::LeftButton);
    const QPointF centre = right.rect().center();
    // The release is posted, not sent, so it waits in the event queue; the only event processing
    // before the checks is inside busy.whileBusy(), which is how a release arriving during a
    // device wait is reproduced.
    QCoreApplication::postEvent(&right, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                        right.mapToGlobal(centre), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    busy.whileBusy();
    EXPECT_FALSE(right.isDown());
    EXPECT_FALSE(right.repeatTimer().isActive());
}

TEST_F(ImageControlsPage, TheSourceBoxSendsFourNumbersOrKeepsTheFocus)
{
    auto& box = control<gui::CheckedEdit>(ids::sourceBox);
    // Four numbers are sent as left, top, width and height, again followed by a bare "wsr 1".
    typeAndEnter(box, QStringLiteral("0 0 640 100"));
    EXPECT_THAT(sent(), ElementsAre("wsr 1 0 0 640 100", "wsr 1"));
    EXPECT_EQ(box.text(), "0 0 640 100");

    // With three numbers nothing goes out and one prompt is shown; the box keeps focus and goes
    // back to the rectangle in force, no longer marked as modified.
    typeAndEnter(box, QStringLiteral("0 0 640"));
    EXPECT_THAT(sent(), IsEmpty());
    ASSERT_EQ(prompter.texts.size(), 1u);
    EXPECT_THAT(prompter.texts[0], ::testing::StartsWith("To adjust the source rectangle"));
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(box.text(), "0 0 640 100") << "the rectangle in force";
    EXPECT_FALSE(box.isModified());
}

TEST_F(ImageControlsPage, EnterInAnUnchangedBoxSendsNothing)
{
    // Neither box has been edited since start-up, so Enter must send nothing and raise no prompt.
    for (int id : {ids::sourceBox, ids::brightnessEdit}) {
        auto& box = control<gui::CheckedEdit>(id);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return);
    }
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(prompter.texts, IsEmpty());
}

TEST_F(ImageControlsPage, ALevelEditMovesItsSliderAndASliderKeySendsAtOnce)
{
    auto& edit = control<gui::CheckedEdit>(ids::brightnessEdit);
    auto& slider = control<QSlider>(ids::brightnessSlider);
    // A typed level is sent as "bright <window> <level>" and moves the slider to the same value.
    typeAndEnter(edit, QStringLiteral("150"));
    EXPECT_THAT(sent(), ElementsAre("bright 1 150"));
    EXPECT_EQ(slider.value(), 150);

    slider.setFocus();
    // PageUp moves the slider by one page step, from 150 to 200 as expected here; the new level is
    // sent at once, copied into the edit and stored in the mirror.
    QTest::keyClick(&slider, Qt::Key_PageUp);
    EXPECT_THAT(sent(), ElementsAre("bright 1 200"));
    EXPECT_EQ(edit.text(), "200");
    EXPECT_EQ(window->mirror().window(1).brightness, 200);
}

TEST_F(ImageControlsPage, ALevelOfZeroCountsOnlyWhenTypedWithALeadingZero)
{
    auto& edit = control<gui::CheckedEdit>(ids::brightnessEdit);
    auto& slider = control<QSlider>(ids::brightnessSlider);
    typeAndEnter(edit, QStringLiteral("150"));
    // Freeze is turned on and its command discarded, so the following checks see only what typing
    // 0 causes.
    QTest::mouseClick(&control<QPushButton>(ids::freeze), Qt::LeftButton);
    sent();
    // Only "bright 1 0" goes out, yet the freeze button and the mirror both show the image as not
    // frozen afterwards.
    typeAndEnter(edit, QStringLiteral("0"));
    EXPECT_THAT(sent(), ElementsAre("bright 1 0"));
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(control<QPushButton>(ids::freeze).text(), "&Freeze Image");
    EXPECT_FALSE(window->mirror().window(1).frozen);

    // "-0" is rejected: nothing is sent, the box goes back to 0 with its text selected and keeps
    // focus, and this raises the test's only prompt.
    typeAndEnter(edit, QStringLiteral("-0"));
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(edit.text(), "0");
    EXPECT_FALSE(edit.isModified());
    EXPECT_EQ(edit.selectedText(), "0");
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_EQ(prompter.texts.size(), 1u);
}

// The desktop's language may write 1,5 for 1.5 (the tests also run under one): the box, the
// wire and the device's answer all keep the point.
TEST_F(ImageControlsPage, GammaIsShownSentAndReadBackWithAPoint)
{
    // The slider holds gamma times ten: 1.5 gives 15.
    auto& edit = control<gui::CheckedEdit>(ids::gammaEdit);
    EXPECT_EQ(edit.text(), "1.0");
    typeAndEnter(edit, QStringLiteral("1.5"));
    EXPECT_THAT(sent(), ElementsAre("gamma 1 1.5"));
    EXPECT_EQ(control<QSlider>(ids::gammaSlider).value(), 15);
    EXPECT_EQ(window->mirror().window(1).gamma, 1.5);

    // Switching to window 2 and back refills the edit from the stored value, which must still be
    // written with a point.
    control<QRadioButton>(ids::windowRadio(2)).click();
    control<QRadioButton>(ids::windowRadio(1)).click();
    EXPECT_EQ(edit.text(), "1.5");
}

TEST_F(ImageControlsPage, FreezeAndMotionButtonsSayWhatTheyWillDo)
{
    auto& freeze = control<QPushButton>(ids::freeze);
    auto& motion = control<QPushButton>(ids::motion);
    // Each button's caption names the action its next click would take, so it flips after every
    // click.
    QTest::mouseClick(&freeze, Qt::LeftButton);
    QTest::mouseClick(&motion, Qt::LeftButton);
    EXPECT_THAT(sent(), ElementsAre("freeze 1 on", "motion 1 on"));
    EXPECT_EQ(freeze.text(), "Un&Freeze Image");
    EXPECT_EQ(motion.text(), "Turn &Motion Filter Off");
    QTest::mouseClick(&freeze, Qt::LeftButton);
    QTest::mouseClick(&motion, Qt::LeftButton);
    EXPECT_THAT(sent(), ElementsAre("freeze 1 off", "motion 1 off"));
    EXPECT_EQ(freeze.text(), "&Freeze Image");
    EXPECT_EQ(motion.text(), "Turn &Motion Filter On");
}

TEST_F(ImageControlsPage, AnRgbWindowLimitsContrastAndDisablesColourSaturationAndMotion)
{
    // Choosing window 2 sends "rgb 2" and then "wsr 2". Afterwards the contrast slider is limited
    // to 88 - 118, its group title shows that range with a trailing space, and the colour and
    // saturation sliders and the motion button are disabled.
    control<QRadioButton>(ids::windowRadio(2)).click();
    EXPECT_THAT(sent(), ElementsAre("rgb 2", "wsr 2"));
    auto& contrast = control<QSlider>(ids::contrastSlider);
    EXPECT_EQ(contrast.minimum(), 88);
    EXPECT_EQ(contrast.maximum(), 118);
    EXPECT_EQ(qobject_cast<QGroupBox*>(contrast.parentWidget())->title(), "Contrast (88 - 118) ");
    EXPECT_FALSE(control<QSlider>(ids::colourSlider).isEnabled());
    EXPECT_FALSE(control<QSlider>(ids::saturationSlider).isEnabled());
    EXPECT_FALSE(control<QPushButton>(ids::motion).isEnabled());
}

} // namespace
} // namespace kivo::test
