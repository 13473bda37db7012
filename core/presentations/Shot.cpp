// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/presentations/Shot.h"

#include "core/app/Text.h"
#include "core/protocol/NumberCursor.h"
#include "core/protocol/NumberScan.h"

#include <algorithm>

namespace kivo {
namespace {

// Lines shorter than this are refused, which covers the two-character blank "-1".
constexpr std::size_t shortestShotLine = 3;
// Far beyond any canvas, yet small enough that no sum of two coordinates overflows.
constexpr int coordinateLimit = 1 << 16;

// The leading digits and blanks are skipped, and the name runs up to the delimiter. "4000 Intro~ 3
// …" gives "Intro", and a line without the delimiter gives an empty name.
std::string_view nameOf(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    const std::size_t end = line.find(Shot::shotNameDelimiter, at);
    return end == std::string_view::npos ? std::string_view{} : line.substr(at, end - at);
}

void readWindows(std::string_view line, Shot& shot)
{
    const std::size_t delimiter = line.find(Shot::shotNameDelimiter);
    if (delimiter == std::string_view::npos)
        return;
    // Numbers after the delimiter come in groups of five: a window number, then left, top, right
    // and bottom.
    NumberCursor numbers(line, delimiter);
    // A group's position in the line is its stacking place, 1 being the front. At most 10 groups
    // are read.
    for (int place = 1; place <= Shot::windows && !numbers.atEnd(); ++place) {
        const int window = numbers.take();
        if (window < 1 || window > Shot::windows)
            continue;
        const std::size_t slot = static_cast<std::size_t>(window - 1);
        Rect r;
        for (int* edge : {&r.left, &r.top, &r.right, &r.bottom})
            *edge = std::clamp(numbers.take(0), -coordinateLimit, coordinateLimit);
        shot.priority[slot] = place;
        shot.rect[slot] = r.normalized();
    }
}

} // namespace

std::string formatShotLine(const Shot& shot)
{
    std::string line = std::to_string(shot.msecs) + " " + shot.name + Shot::shotNameDelimiter;
    // The places 1..10 are searched in turn, so windows come out front to back. Slots at priority
    // 0 match no place and are left out.
    for (int place = 1; place <= Shot::windows; ++place) {
        const auto at = std::find(shot.priority.begin(), shot.priority.end(), place);
        if (at == shot.priority.end())
            continue;
        const std::size_t slot = static_cast<std::size_t>(at - shot.priority.begin());
        const Rect& r = shot.rect[slot];
        // A window's number in the line is its slot plus one.
        for (int value : {static_cast<int>(slot) + 1, r.left, r.top, r.right, r.bottom})
            line += " " + std::to_string(value);
    }
    return line;
}

std::optional<Shot> parseShotLine(std::string_view line)
{
    if (line.size() < shortestShotLine)
        return std::nullopt;
    const int msecs = integerAt(line, 0);
    if (msecs < 0)
        return std::nullopt;
    Shot shot;
    // A hold time of, say, 500 is below 800 and becomes 4000.
    shot.msecs = Shot::validMsecs(msecs) ? msecs : Shot::fallbackMsecs;
    shot.name = std::string(firstCharacters(nameOf(line), Shot::maxNameLength));
    readWindows(line, shot);
    return shot;
}

} // namespace kivo
