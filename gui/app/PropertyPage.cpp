// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/PropertyPage.h"

#include "gui/app/QtStrings.h"

namespace kivo::gui {

// The caption is looked up in the string table once, here, and kept as the tab text.
PropertyPage::PropertyPage(StringId caption, int helpContext, QWidget* parent)
    : QWidget(parent), caption_(qtString(caption)), helpContext_(helpContext)
{
}

} // namespace kivo::gui
