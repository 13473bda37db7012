// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/TimingRowParser.h"

#include "core/app/Text.h"

#include "core/protocol/NumberCursor.h"
#include "core/protocol/NumberScan.h"
#include "core/timing/TimingText.h"

#include <algorithm>
#include <cctype>

namespace kivo {
namespace {

// The name takes 18 columns from column 4, so the numbers start at column 22.
constexpr std::size_t nameColumn = 4;
constexpr std::size_t nameWidth = 18;
constexpr std::size_t numbersColumn = 22;
constexpr std::size_t longestLine = 250;
constexpr int fewestNumbers = 11;

bool startsWithDigit(std::string_view text) { return !text.empty() && isDigit(text.front()); }

bool looksLikeTimingLine(std::string_view line)
{
    // A line must be longer than 22 characters, shorter than 250, and hold at least 11 numbers.
    return line.size() > numbersColumn && line.size() < longestLine &&
           countNumbers(line, 0) >= fewestNumbers;
}

// The numbers are read from the rest of the reply, not the line alone, so a short row
// takes what it lacks from the rows after it.
void parseLine(std::string_view rest, std::string_view line, int slot, TimingRecord& timing)
{
    timing.NAME = std::string(line.substr(nameColumn, nameWidth));
    NumberCursor numbers(rest, numbersColumn);
    readTimingNumbers(numbers, timing);
    keepDivisorsNonZero(timing);
    // The row is numbered by slot, not by the number the device printed.
    timing.rowText = formatRowText(slot + 1, timing);
}

// A whole line that holds setting `number` and nothing else: the device has no such setting.
bool listsAsEmpty(std::string_view line, int number)
{
    const std::string_view text = trim(line);
    // Only one or two digits: while slot 6 is filled, a line " 7 " lists setting 7 as empty, but
    // "12" or "007" does not.
    return !text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), isDigit) &&
           integerAt(text, 0) == number;
}

} // namespace

std::vector<int> parseTimingRows(std::string_view reply, std::vector<TimingRecord>& slots,
                                 int limit, bool skipZeroLines)
{
    std::vector<int> listedEmpty;
    std::size_t at = 0;
    int slot = 0;
    // Parsing stops at the end of the reply, at `limit`, or when the slots run out, whichever
    // comes first.
    while (at < reply.size() && slot < limit && slot < static_cast<int>(slots.size())) {
        const std::string_view rest = reply.substr(at);
        const std::size_t lineFeed = rest.find('\n');
        // This test runs before the zero-line skip, on any line ending in a line feed, however
        // short.
        if (lineFeed != std::string_view::npos && listsAsEmpty(rest.substr(0, lineFeed), slot + 1))
            listedEmpty.push_back(slot + 1);
        std::string_view examined = rest;
        // A line of 22 characters or fewer, or a last line without a line feed, is not cut out:
        // `examined` stays the whole rest, and only its first character matters.
        if (lineFeed != std::string_view::npos && lineFeed > numbersColumn) {
            // Cutting at the first CR or LF keeps a CRLF reply's '\r' out of the line.
            const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
            if (skipZeroLines && line.starts_with('0')) {
                // This steps past one line ending; in a CRLF reply the '\n' is left as an empty
                // next line, which starts with no digit and uses no slot.
                at += line.size() + 1;
                continue;
            }
            examined = line;
            if (looksLikeTimingLine(line))
                parseLine(rest, line, slot, slots[static_cast<std::size_t>(slot)]);
        }
        // Any line starting with a digit uses a slot, parsed or not, so an empty setting's lone
        // number keeps later settings in their own slots.
        if (startsWithDigit(examined))
            ++slot;
        // A last fragment without a line feed ends the parse after it is counted.
        if (lineFeed == std::string_view::npos)
            break;
        at += lineFeed + 1;
    }
    return listedEmpty;
}

} // namespace kivo
