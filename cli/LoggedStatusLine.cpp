// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LoggedStatusLine.h"

#include <ostream>

namespace kivo::cli {

void LoggedStatusLine::showProgressText(const std::string& text)
{
    // std::endl flushes each line, so it reaches the log at once.
    log_ << "kivo-cli: " << text << std::endl;
}

} // namespace kivo::cli
