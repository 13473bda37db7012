// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/QtFrontThread.h"

#include <QMetaObject>

namespace kivo::gui {

void QtFrontThread::post(std::function<void()> task)
{
    // Queued on context_, so the task runs later in that object's thread's event loop, never
    // inline.
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

} // namespace kivo::gui
