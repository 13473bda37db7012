// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/QtBusyHandler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace kivo::gui {
namespace {

// A mouse release is let through: it only ends a press made before the device got busy (a
// zoom button held down while it repeats), and without its press it clicks nothing.
bool isOperatorInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void QtBusyHandler::whileBusy()
{
    // The owner thread's exchanges leave the GUI thread's loop to itself.
    if (!QCoreApplication::instance() || QThread::currentThread() != thread())
        return;
    holdInput(true);
    QCoreApplication::processEvents();
    holdInput(false);
}

void QtBusyHandler::holdInput(bool held)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    holds_ += held ? 1 : -1;
    if (held && holds_ == 1)
        application->installEventFilter(this);
    else if (!held && holds_ == 0)
        application->removeEventFilter(this);
}

bool QtBusyHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        abortRequested_ = true;
        event->ignore();
        return true;
    }
    return isOperatorInput(*event);
}

} // namespace kivo::gui
