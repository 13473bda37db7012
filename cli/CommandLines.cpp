// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLines.h"

#include "cli/StopSignal.h"

#include "core/app/Text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kivo::cli {
namespace {

// This one path means standard input both when reading and when naming the source in errors.
constexpr std::string_view standardInputPath = "-";

// Tab is allowed. Bytes from 0x80 up are not counted, since after the cast to unsigned char they
// lie above 0x7f.
bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

// The next line of `text` from `start`, without its line feed and a carriage return before it.
std::string_view lineAt(std::string_view text, std::size_t start, std::size_t& next)
{
    // When no line feed follows, `end` is the text's size and `next` is one past it. The caller's
    // loop then stops, and parseCommandLines uses that to spot a cut last line. For "a\r\nb", the
    // first line is "a" with next 3, and the second is "b" with next 5.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    next = end + 1;
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// A refusal carries no commands, only the error.
CommandLines refused(std::string error) { return {{}, std::move(error)}; }

} // namespace

// The control character is checked before the length, so an over-long line holding one is reported
// for the control character. An empty string means the command is usable.
std::string commandFault(std::string_view command)
{
    if (const auto control = std::find_if(command.begin(), command.end(), isControl);
        control != command.end())
        return "holds a control character (" + escapeBytes(std::string_view(&*control, 1)) + ")";
    if (command.size() > longestCommandLine)
        return "is longer than the " + std::to_string(longestCommandLine) +
               " characters the Quadrix takes";
    return {};
}

// Lines are numbered from 1, blank ones included, so each number matches the file. A fault on any
// line refuses the whole script. Lines holding only spaces or tabs are checked and then dropped.
CommandLines parseCommandLines(std::string_view text, const std::string& source)
{
    const bool tooLarge = text.size() > largestCommandInput;
    text = text.substr(0, largestCommandInput);
    CommandLines script;
    std::size_t number = 1;
    for (std::size_t start = 0, next = 0; start < text.size(); start = next, ++number) {
        const std::string_view line = lineAt(text, start, next);
        // A line cut where the reading stopped is not judged: its end was never read.
        if (tooLarge && next > text.size())
            break;
        if (const std::string fault = commandFault(line); !fault.empty())
            return refused("line " + std::to_string(number) + " of " + source + " " + fault +
                           "; nothing was sent");
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            script.commands.emplace_back(line);
    }
    // This comes after the line loop, so a faulty line in the part that was read is reported
    // first.
    if (tooLarge)
        return refused(source + " holds more than " +
                       std::to_string(largestCommandInput / (1024 * 1024)) +
                       " MiB of commands; nothing was sent");
    if (script.commands.empty())
        return refused(source + " holds no command; nothing was sent");
    return script;
}

std::string commandSourceName(const std::string& path)
{
    return path == standardInputPath ? "standard input" : escapeBytes(path);
}

// Reading continues while the text holds no more than largestCommandInput, so at most one buffer
// more is read. That lets parseCommandLines see that the input was too large. A read broken by a
// signal is tried again unless a stop signal has come.
CommandInput readCommandInput(const std::string& path)
{
    const bool standardInput = path == standardInputPath;
    const int descriptor =
        standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    CommandInput script;
    std::array<char, 65536> buffer{};
    // When the file cannot be opened, `got` starts at -1, so the error is reported with the errno
    // that open left.
    long got = descriptor < 0 ? -1 : 0;
    while (descriptor >= 0 && script.text.size() <= largestCommandInput) {
        got = ::read(descriptor, buffer.data(), buffer.size());
        if (got > 0)
            script.text.append(buffer.data(), static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR || stopSignal() != 0)
            break;
    }
    if (got < 0)
        script.error = "cannot read the commands from " + commandSourceName(path) + ": " +
                       std::strerror(errno);
    // Standard input is left open; only a file this function opened is closed.
    if (descriptor >= 0 && !standardInput)
        ::close(descriptor);
    return script;
}

} // namespace kivo::cli
