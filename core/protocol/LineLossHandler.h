// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivo {

// What becomes of a line that is lost (its far end gone, or the device silent for good): the
// channel lies below whoever can open the port again, so it asks through this.
class LineLossHandler {
public:
    virtual ~LineLossHandler() = default;
    // True when the loss is taken care of (the line closed, to be tried again later); false
    // when the program is to end as it does without a handler.
    virtual bool takeLostLine() = 0;
};

} // namespace kivo
