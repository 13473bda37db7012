// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kivo::cli {

// The longest command line the Quadrix takes; it answers a longer one with "Error: command line
// too long".
inline constexpr std::size_t longestCommandLine = 1024;
// The most send reads from a file or standard input: far beyond any script of commands, and a
// bound on what a stream that never ends can cost.
inline constexpr std::size_t largestCommandInput = 4 * 1024 * 1024;

// Why `command` cannot go to the Quadrix as one line: a control character (a tab is a blank)
// or more characters than it takes. Empty when it can.
std::string commandFault(std::string_view command);

// The commands of a file or of standard input, a line each, read whole before any is sent.
struct CommandLines {
    std::vector<std::string> commands;
    std::string error; // why none of it may be sent; empty when all of it may
};

// Reads `text`, all that `source` (a file's name, or "standard input") holds: one command a
// line, in order. A blank line is skipped, a carriage return before a line feed (or at the end)
// dropped. A line that cannot be sent, more text than largestCommandInput, or no command at
// all is an error that names the line and leaves the commands empty.
CommandLines parseCommandLines(std::string_view text, const std::string& source);

// What a file or standard input holds for send.
struct CommandInput {
    std::string text;  // all of it, or the first part once that is over largestCommandInput
    std::string error; // why it could not be read; empty when it was
};

// Reads the file at `path`, or standard input for "-", to its end or until more than
// largestCommandInput has come. A stop signal (stopSignal()) ends the read with an error.
CommandInput readCommandInput(const std::string& path);

// How the messages name where the commands come from.
std::string commandSourceName(const std::string& path);

} // namespace kivo::cli
