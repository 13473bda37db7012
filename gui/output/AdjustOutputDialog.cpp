// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/output/AdjustOutputDialog.h"

#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/output/AdjustOutputDialogIds.h"

#include "core/output/OutputTimingTarget.h"
#include "core/panel/PanelSession.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace kivo::gui {

// The target covers the mirror's output timing and free-run state along with the bring-up. The
// adjuster factory also passes the mirror's firmware revision, read when the factory is called.
// Switch Images is the arrow pad's extra button; the input dialog passes none there and adds a
// size group instead.
AdjustOutputDialog::AdjustOutputDialog(PanelSession& session, QWidget* parent)
    : AdjustDialog(
          std::make_unique<OutputTimingTarget>(session.mirror().outputTiming,
                                               session.mirror().outputFreeRun, session.bringUp()),
          [&session](TimingTarget& output) {
              return PositionAdjuster::forOutput(adjusterSeams(session), output,
                                                 session.mirror().firmwareRevision);
          },
          parent)
{
    withId(this, adjustOutputDialogIds::dialog);
    setWindowTitle(qtString(StringId::adjustOutputTitle));
    auto* keys = new QHBoxLayout;
    keys->addWidget(
        createArrowPad(StringId::adjustVideoGroup,
                       keyButton(StringId::switchImagesCaption, adjustOutputDialogIds::switchImages,
                                 AdjustKey::switchImages, this)));
    finishLayout(keys, StringId::adjustOutputInstruction);
}

} // namespace kivo::gui
