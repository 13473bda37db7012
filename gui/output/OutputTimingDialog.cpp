// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/output/OutputTimingDialog.h"

#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/output/OutputTimingDialogIds.h"

#include "core/output/OutputTimingTarget.h"
#include "core/panel/PanelSession.h"

namespace kivo::gui {

// The dialog owns the OutputTimingTarget, built over the mirror's output timing and free-run flag
// and the session's bring-up.
OutputTimingDialog::OutputTimingDialog(PanelSession& session, QWidget* parent)
    : TimingDialog(outputSetup,
                   std::make_unique<OutputTimingTarget>(session.mirror().outputTiming,
                                                        session.mirror().outputFreeRun,
                                                        session.bringUp()),
                   session, parent)
{
    // The id lets the tests find this dialog.
    withId(this, outputTimingDialogIds::dialog);
    setWindowTitle(qtString(StringId::outputTimingTitle));
}

} // namespace kivo::gui
