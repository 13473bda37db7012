// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/ProgressSink.h"

#include <iosfwd>

namespace kivo::cli {

// A status line for a program that stays up without a window: each text is a line of its
// log, so the loss of the line and every wait for the next try can be read back later.
class LoggedStatusLine final : public ProgressSink {
public:
    explicit LoggedStatusLine(std::ostream& log) : log_(log) {}
    void showProgressText(const std::string& text) override;

private:
    std::ostream& log_;
};

} // namespace kivo::cli
