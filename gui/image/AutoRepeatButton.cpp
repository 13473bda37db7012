// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/image/AutoRepeatButton.h"

#include "core/image/AutoRepeat.h"

namespace kivo::gui {

AutoRepeatButton::AutoRepeatButton(ZoomKind kind, QWidget* parent)
    : QPushButton(parent), kind_(kind)
{
    // Not auto-default, so taking the focus never makes this button the dialog's Enter button.
    setAutoDefault(false);
    // Named from timerId (timer2), so findChild can reach the timer by name.
    timer_.setObjectName(QStringLiteral("timer%1").arg(timerId));
    timer_.setInterval(AutoRepeat::periodMs);
    connect(&timer_, &QTimer::timeout, this, &AutoRepeatButton::beat);
    // Release ends the beats; the click that Qt sends after it is handled by the page.
    connect(this, &QPushButton::released, this, &AutoRepeatButton::stopRepeating);
}

bool AutoRepeatButton::startRepeating()
{
    timer_.start();
    // isActive reports whether start took. On false the page tells the operator, and the button
    // only clicks.
    return timer_.isActive();
}

} // namespace kivo::gui
