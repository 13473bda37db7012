// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/FixedReplies.h"

#include "sim/TextFormat.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kivo::sim {

namespace {

// Far more than any list of replies; a device file such as /dev/zero would never end.
constexpr std::size_t maxFileSize = 1024 * 1024;

// Undoes the escapes of a reply; false for a backslash before anything else.
bool unescape(std::string_view text, std::string& out)
{
    // For example, a\tb becomes a, a tab and b. A lone backslash at the end also fails.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // This skips the backslash to read the escaped character.
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<FixedReplies> FixedReplies::parse(std::string_view text, std::string& error)
{
    FixedReplies replies;
    // Blank lines are counted too, so error messages give the line number in the file.
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further newline the whole rest is taken, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Dropping a trailing carriage return lets files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        std::string reply;
        // Only the first tab separates command from reply. Later tabs become part of the reply.
        if (tab == std::string_view::npos || trimmed(line.substr(0, tab)).empty()) {
            error = formatText("line %d: expected a command, a tab and the reply", number);
            return std::nullopt;
        }
        if (!unescape(line.substr(tab + 1), reply)) {
            error = formatText(
                "line %d: a backslash must be followed by r, n, t or another backslash", number);
            return std::nullopt;
        }
        // A repeated command replaces the earlier reply, because add assigns into the map.
        replies.add(line.substr(0, tab), reply);
    }
    return replies;
}

std::optional<FixedReplies> FixedReplies::load(const std::string& path, std::string& error)
{
    // Read with plain calls: a stream opens a directory without complaint and then reads
    // nothing, which would serve without the replies instead of refusing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    // Reading continues until read returns 0 at end of file, and a call cut short by a signal is
    // retried. Reading a directory fails here with its errno.
    while ((count = ::read(fd, buffer.data(), buffer.size())) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        // The limit is checked before appending, so text never grows past maxFileSize, even from
        // an endless device file.
        if (count < 0 || text.size() + static_cast<std::size_t>(count) > maxFileSize) {
            error = "cannot read " + path + ": " +
                    (count < 0 ? std::strerror(errno) : "larger than 1 MiB");
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    std::optional<FixedReplies> replies = parse(text, error);
    // The path is prefixed, so load's error names the file as well as the line.
    if (!replies)
        error = path + ": " + error;
    return replies;
}

void FixedReplies::add(std::string_view command, std::string_view reply)
{
    // Only the command is trimmed; the reply keeps its leading and trailing bytes. A later add for
    // the same command overwrites the reply.
    replies_[std::string(trimmed(command))] = std::string(reply);
}

const std::string* FixedReplies::find(std::string_view command) const
{
    // Both sides are trimmed, so " status " finds the entry added as "status".
    const auto it = replies_.find(trimmed(command));
    return it == replies_.end() ? nullptr : &it->second;
}

} // namespace kivo::sim
