// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/QtKeyState.h"

#include <QGuiApplication>

namespace kivo::gui {

bool QtKeyState::shiftHeld() const
{
    // queryKeyboardModifiers asks the platform for the keys held now, whereas keyboardModifiers
    // follows only the events processed so far.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool QtKeyState::altHeld() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

} // namespace kivo::gui
