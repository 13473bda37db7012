// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/GroupCommands.h"

#include "core/app/Strings.h"
#include "core/mirror/DeviceMirror.h"
#include "core/mirror/Stacking.h"
#include "core/protocol/CommandChannel.h"

#include <array>
#include <numeric>

namespace kivo {
namespace {

constexpr double firstWinFirmware = 3.0;

// Even counts from 2 up to maxWindows; 0, 3 or anything above the maximum has no line. Also
// applied to the device's own priority list length.
bool hasGroupLine(unsigned count)
{
    return count >= 2 && count <= DeviceMirror::maxWindows && count % 2 == 0;
}

// wordOf is called once for each window number from 1 to count, each result appended after a
// space. With firmware 3.0, count 2 and a constant word w, the line is "win all w w".
std::string groupLine(const DeviceMirror& mirror, unsigned count, auto wordOf)
{
    std::string line = std::string(windowWord(mirror.firmwareRevision)) + " all";
    for (int number = 1; number <= static_cast<int>(count); ++number)
        line += " " + std::string(wordOf(number));
    return line;
}

} // namespace

std::string_view windowWord(double firmwareRevision)
{
    return firmwareRevision >= firstWinFirmware ? "win" : "channel";
}

std::optional<std::string> allStateLine(const DeviceMirror& mirror, unsigned count,
                                        std::string_view word)
{
    if (!hasGroupLine(count))
        return std::nullopt;
    return groupLine(mirror, count, [&](int) { return word; });
}

std::optional<std::string> allOnOffLine(const DeviceMirror& mirror, unsigned count)
{
    if (!hasGroupLine(count))
        return std::nullopt;
    return groupLine(mirror, count, [&](int number) {
        // A window counts as on when its priority is above zero.
        return loadString(mirror.window(number).priority > 0 ? StringId::onWord
                                                             : StringId::offWord);
    });
}

std::optional<std::string> priorityAllLine(const DeviceMirror& mirror, unsigned count)
{
    // The line's length follows the device's priority list, not count; both must pass the group
    // rule.
    const unsigned length = mirror.priorityListLength;
    if (!hasGroupLine(count) || !hasGroupLine(length))
        return std::nullopt;
    // Filled with 1..maxWindows first, so positions past count keep their own numbers. For
    // example, with count 4 and length 6, positions 5 and 6 send 5 and 6.
    std::array<int, DeviceMirror::maxWindows> order{};
    std::iota(order.begin(), order.end(), 1);
    const int windows = static_cast<int>(count);
    const auto windowAt = [&](int place) {
        for (int number = 1; number <= windows; ++number)
            if (mirror.window(number).priority == place)
                return number;
        return 0;
    };
    int slot = 0;
    // Stops at the first place no window holds, which is why the priorities must have no gaps.
    for (int place = 1; place <= windows; ++place) {
        const int number = windowAt(place);
        if (number == 0)
            break;
        order[static_cast<std::size_t>(slot++)] = number;
    }
    // Windows that are off follow in number order until count positions are filled.
    for (int number = 1; number <= windows && slot < windows; ++number)
        if (mirror.window(number).priority == 0)
            order[static_cast<std::size_t>(slot++)] = number;
    std::string line(loadString(StringId::priorityAllQuery));
    // length passed hasGroupLine, so it is at most maxWindows and every index is inside order.
    for (unsigned i = 0; i < length; ++i)
        line += " " + std::to_string(order[i]);
    return line;
}

std::string switchLine(const DeviceMirror& mirror, int window, bool on)
{
    return std::string(windowWord(mirror.firmwareRevision)) + " " + std::to_string(window) + " " +
           std::string(loadString(on ? StringId::onWord : StringId::offWord));
}

GroupCommands::GroupCommands(CommandChannel& channel, DeviceMirror& mirror)
    : channel_(channel), mirror_(mirror)
{
}

void GroupCommands::sendAllState(unsigned count, std::string_view word)
{
    send(allStateLine(mirror_, count, word));
}

void GroupCommands::sendAllOnOff(unsigned count) { send(allOnOffLine(mirror_, count)); }

int GroupCommands::sendPriorityAll(unsigned count)
{
    // Renumbering must come first, because priorityAllLine walks places from 1 and stops at a gap.
    const int front = renumberPriorities(mirror_);
    send(priorityAllLine(mirror_, count));
    return front;
}

void GroupCommands::sendSwitch(int window, bool on)
{
    channel_.sendCommand(switchLine(mirror_, window, on));
}

void GroupCommands::send(const std::optional<std::string>& line)
{
    // An empty line means the count had no group line; nothing is sent.
    if (line)
        channel_.sendCommand(*line);
}

} // namespace kivo
