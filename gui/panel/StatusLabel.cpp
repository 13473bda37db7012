// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panel/StatusLabel.h"

namespace kivo::gui {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lineStatus"));
}

void StatusLabel::showProgressText(const std::string& text)
{
    setText(QString::fromStdString(text));
}

} // namespace kivo::gui
