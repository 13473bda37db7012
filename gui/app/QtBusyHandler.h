// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/BusyHandler.h"

#include <QObject>

#include <atomic>

namespace kivo::gui {

// Keeps the panel alive while the device is busy: the window repaints, but the operator's
// clicks and keys are dropped rather than queued, since a click carried out after the exchange
// it interrupted would act on a panel that has changed under it. Closing a window meanwhile is
// taken as the abort. An exchange on the GUI thread has pending events processed from inside
// it; one on the line's owner thread leaves the event loop running and holds input meanwhile.
class QtBusyHandler final : public QObject, public BusyHandler {
    Q_OBJECT
public:
    void whileBusy() override;
    void holdInput(bool held) override;
    bool holdingInput() const override { return holds_ > 0; }
    bool abortRequested() const override { return abortRequested_; }
    // The panel is ending: an exchange under way stops at its next read.
    void requestAbort() { abortRequested_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::atomic<bool> abortRequested_ = false;
    // Holds that are on: input is dropped while any is.
    int holds_ = 0;
};

} // namespace kivo::gui
