// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/FrontThread.h"

#include <QObject>

namespace kivo::gui {

// The GUI thread as the line's owner reaches it: a task posted here runs in the event loop of
// the thread this was made on. Tasks still waiting when this goes are dropped, so what they
// capture need only live as long as this does.
class QtFrontThread final : public FrontThread {
public:
    void post(std::function<void()> task) override;

private:
    QObject context_;
};

} // namespace kivo::gui
