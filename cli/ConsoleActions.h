// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kivo::cli {

class CliSession;
struct CliArguments;

// Reads send's words: --raw and --file FILE first, then the commands, none of them blank nor
// one the Quadrix cannot take as a line, or "-" alone for standard input. Returns an error
// line, or an empty string when they are usable.
std::string parseSendOperands(const std::vector<std::string>& operands, CliArguments& arguments);

// send: the commands read (from the file or standard input, if so asked) and checked, then
// the port opened and each command sent as typed, its answer printed. Returns the exit status.
int sendCommands(CliSession& session, const CliArguments& arguments, std::ostream& out,
                 std::ostream& err);

// status on a panel that has been brought up: what the start-up queries found, as text or
// JSON. Returns the exit status.
int reportStatus(CliSession& session, const CliArguments& arguments, std::ostream& out);

// ports: this machine's serial ports, one a line. Returns the exit status.
int listPorts(std::ostream& out);

} // namespace kivo::cli
