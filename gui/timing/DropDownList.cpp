// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/timing/DropDownList.h"

namespace kivo::gui {

void DropDownList::showPopup()
{
    // Emitted before the base class opens the list.
    Q_EMIT droppedDown();
    QComboBox::showPopup();
}

void DropDownList::hidePopup()
{
    QComboBox::hidePopup();
    // Emitted only after the list has closed.
    Q_EMIT closedUp();
}

} // namespace kivo::gui
