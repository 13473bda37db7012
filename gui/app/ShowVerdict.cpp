// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/ShowVerdict.h"

#include "gui/app/QtStrings.h"

#include "core/app/Prompter.h"

#include <QLineEdit>

namespace kivo::gui {

bool showVerdict(QLineEdit& box, const BoxVerdict& verdict, Prompter& prompter)
{
    const bool told = !verdict.accepted && !verdict.message.empty();
    if (told)
        prompter.tell(verdict.message);
    const QString text = qtText(verdict.text);
    if (box.text() != text) {
        // The text goes in as if typed over what was there.
        box.setText(text);
        box.setModified(true);
    }
    if (told) {
        box.setFocus();
        box.selectAll();
        box.setModified(false);
    }
    return verdict.accepted;
}

} // namespace kivo::gui
