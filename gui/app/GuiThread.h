// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace kivo::gui {

// Runs `task` at once when called on `context`'s thread; called from the line's owner thread,
// runs it there later, in order with what came before, and not at all once `context` is gone.
// What `task` captures is copied, so it must not refer to the caller's changing state.
template <typename Task> void onThreadOf(QObject* context, Task task)
{
    if (QThread::currentThread() == context->thread())
        task();
    else
        QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
}

} // namespace kivo::gui
