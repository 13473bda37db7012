// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CheckedEdit.h"

#include "gui/app/EditRouter.h"

#include <QKeyEvent>

namespace kivo::gui {
namespace {

bool isTab(const QKeyEvent& key)
{
    // Ctrl+Tab and Alt+Tab are excluded, so they pass through without a check.
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

CheckedEdit::CheckedEdit(int controlId, Mode mode, QWidget* parent)
    : QLineEdit(parent), controlId_(controlId), mode_(mode)
{
}

// Returning true without the base handler swallows the Tab, so the focus stays; a passed check
// lets QLineEdit move it.
bool CheckedEdit::event(QEvent* event)
{
    // Tab moves the focus before keyPressEvent ever sees it, so it is caught here.
    if (event->type() == QEvent::KeyPress && isTab(*static_cast<QKeyEvent*>(event)) &&
        !runCheck(true)) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CheckedEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event)) {
        // The check's result is ignored; Enter is accepted either way.
        runCheck(false);
        event->accept();
        return;
    }
    // Only keys that produce text mark the box, so arrows and modifiers do not.
    if (!event->text().isEmpty())
        typedSinceFocus_ = true;
    QLineEdit::keyPressEvent(event);
}

void CheckedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    typedSinceFocus_ = false;
}

bool CheckedEdit::runCheck(bool tab)
{
    // Set before the check runs, so the check can ask tabPressed().
    tabPressed_ = tab;
    if (mode_ == Mode::routed || mode_ == Mode::routedNumber) {
        // When the top-level window is not an EditRouter, the value passes unchecked.
        auto* router = dynamic_cast<EditRouter*>(window());
        return !router || router->editCommitted(*this);
    }
    // A box with no check set accepts every value.
    return !check_ || check_(*this);
}

} // namespace kivo::gui
