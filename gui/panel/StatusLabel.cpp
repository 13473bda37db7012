// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panel/StatusLabel.h"

#include "gui/app/GuiThread.h"

namespace kivo::gui {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lineStatus"));
    // A long reason for a failed try is cut at the buttons rather than widen the window; the
    // tooltip holds all of it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusLabel::showProgressText(const std::string& text)
{
    onThreadOf(this, [this, said = QString::fromStdString(text)] {
        setText(said);
        setToolTip(said);
        Q_EMIT shown();
    });
}

} // namespace kivo::gui
