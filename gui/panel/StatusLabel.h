// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/ProgressSink.h"

#include <QLabel>

namespace kivo::gui {

// The main window's status line, beside its buttons: what became of the line (lost, the wait
// before the next try, rejoined), on whichever page the operator is.
class StatusLabel final : public QLabel, public ProgressSink {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent);
    void showProgressText(const std::string& text) override;

Q_SIGNALS:
    // The line has something to say, or nothing more: the window's own notice makes way for it.
    void shown();
};

} // namespace kivo::gui
