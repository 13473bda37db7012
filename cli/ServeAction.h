// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

namespace kivo::cli {

class CliSession;

// kivo-cli serve: owns the line, up and watched, and carries out the runs of kivo-cli for its
// port that this user's other programs hand over, one at a time and each as that run would
// have been carried out alone, until a stop signal ends it in order or the line is lost (with
// --reconnect the line is tried again instead, and runs handed over meanwhile exit 1).
// Says on `out` where it listens once it does.
int serveLine(CliSession& session, std::ostream& out, std::ostream& err);

} // namespace kivo::cli
