// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzCheck.h"

#include "cli/CommandLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kivo::fuzz::check;

// The bytes are a file of commands for kivo-cli send, or its standard input. Whatever they
// hold, they give either commands that can each go out as one line, and read the same again
// once written a line each, or one printable line that says why none is sent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kivo::cli::CommandLines lines = kivo::cli::parseCommandLines(text, "standard input");
    if (!lines.error.empty()) {
        check(lines.commands.empty(), "a refused script sends nothing");
        check(std::all_of(lines.error.begin(), lines.error.end(),
                          [](char c) { return c >= ' ' && c <= '~'; }),
              "a refusal is one printable line");
        return 0;
    }
    check(!lines.commands.empty(), "a usable script has a command");
    std::string written;
    for (const std::string& command : lines.commands) {
        check(kivo::cli::commandFault(command).empty(), "each command can go out as one line");
        check(command.find_first_not_of(" \t") != std::string::npos, "no command is blank");
        written += command + "\n";
    }
    check(kivo::cli::parseCommandLines(written, "standard input").commands == lines.commands,
          "the commands written a line each read the same again");
    return 0;
}
