// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/inputs/AdjustInputDialog.h"

#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/inputs/AdjustInputDialogIds.h"

#include "core/inputs/InputTimingTarget.h"
#include "core/panel/PanelSession.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <array>

namespace kivo::gui {
namespace {

// One key of the Size group: its caption, its control id and the AdjustKey that keyButton binds
// the button to.
struct SizeButton {
    StringId caption;
    int id;
    AdjustKey key;
};
// Two rows: width, then height; increase on the left.
constexpr std::array<SizeButton, 4> sizeButtons{{
    {StringId::increaseWidthCaption, adjustInputDialogIds::increaseWidth, AdjustKey::increaseWidth},
    {StringId::decreaseWidthCaption, adjustInputDialogIds::decreaseWidth, AdjustKey::decreaseWidth},
    {StringId::increaseHeightCaption, adjustInputDialogIds::increaseHeight,
     AdjustKey::increaseHeight},
    {StringId::decreaseHeightCaption, adjustInputDialogIds::decreaseHeight,
     AdjustKey::decreaseHeight},
}};

} // namespace

// The target works on window's input timing in the mirror, together with the session's input
// windows. The lambda lets AdjustDialog build its PositionAdjuster over that target with the input
// rules. It captures session by reference, so it is valid only while session lives.
AdjustInputDialog::AdjustInputDialog(PanelSession& session, int window, QWidget* parent)
    : AdjustDialog(
          std::make_unique<InputTimingTarget>(window, session.mirror().window(window).inputTiming,
                                              session.inputWindows()),
          [&session](TimingTarget& input) {
              return PositionAdjuster::forInput(adjusterSeams(session), input);
          },
          parent)
{
    withId(this, adjustInputDialogIds::dialog);
    setWindowTitle(QString::fromStdString(formatString(StringId::inputAdjustTitle, window)));
    auto* keys = new QHBoxLayout;
    // The input pad gets no extra button; the Size group sits beside it instead.
    keys->addWidget(createArrowPad(StringId::adjustInputGroup, nullptr));
    keys->addWidget(createSizeGroup());
    finishLayout(keys, StringId::adjustInputInstruction);
}

QGroupBox* AdjustInputDialog::createSizeGroup()
{
    auto* group = withId(new QGroupBox(qtString(StringId::adjustSizeGroup), this),
                         adjustInputDialogIds::sizeGroup);
    auto* grid = new QGridLayout(group);
    // Index i goes to row i / 2 and column i % 2. So increase width (0) is at 0,0, decrease width
    // (1) at 0,1, increase height (2) at 1,0 and decrease height (3) at 1,1.
    for (std::size_t i = 0; i < sizeButtons.size(); ++i) {
        const SizeButton& size = sizeButtons[i];
        grid->addWidget(keyButton(size.caption, size.id, size.key, group), static_cast<int>(i / 2),
                        static_cast<int>(i % 2));
    }
    return group;
}

} // namespace kivo::gui
