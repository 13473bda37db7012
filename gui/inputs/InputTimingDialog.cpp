// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/inputs/InputTimingDialog.h"

#include "gui/app/ControlId.h"
#include "gui/inputs/InputTimingDialogIds.h"

#include "core/inputs/InputTimingTarget.h"
#include "core/panel/PanelSession.h"

namespace kivo::gui {

// TimingDialog gets the inputSetup description and a target over window's input timing in the
// mirror. The id and the title, with the window number formatted in, are set after the base is
// built.
InputTimingDialog::InputTimingDialog(PanelSession& session, int window, QWidget* parent)
    : TimingDialog(inputSetup,
                   std::make_unique<InputTimingTarget>(
                       window, session.mirror().window(window).inputTiming, session.inputWindows()),
                   session, parent)
{
    withId(this, inputTimingDialogIds::dialog);
    setWindowTitle(QString::fromStdString(formatString(StringId::inputTimingTitle, window)));
}

} // namespace kivo::gui
