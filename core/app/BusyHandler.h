// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivo {

// What the front end does while an exchange with the device blocks: it keeps its window
// painted and drops the operator's clicks and keys (a click must never be carried out after
// the exchange it interrupted), and it reports a request to close as an abort. A front end
// without a window keeps the defaults, which do nothing.
class BusyHandler {
public:
    virtual ~BusyHandler() = default;
    virtual void whileBusy() {}
    // While a request runs on the line's owner thread the front end's own loop keeps running:
    // it keeps the window painted but drops clicks and keys, and takes a close as the abort.
    virtual void holdInput(bool /*held*/) {}
    virtual bool holdingInput() const { return false; }
    virtual bool abortRequested() const { return false; }
};

} // namespace kivo
