// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/TextFormat.h"

#include "sim/ReplyFormats.h"

#include "core/app/CNumbers.h"

#include <cctype>
#include <cstdarg>

namespace kivo::sim {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// The variable arguments reach formatPrintfList as a va_list that is started and ended here, so it
// is read exactly once.
std::string formatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatPrintfList(format, args);
    va_end(args);
    return text;
}

std::string formatLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatPrintfList(format, args);
    va_end(args);
    // The line end is appended after formatting, so it is never parsed as part of the format.
    return text + replies::lineEnd;
}

std::string rangeError(const char* what, int value, int min, int max)
{
    // Both bounds are inclusive: with min 1 and max 27, 27 gives an empty string and 28 the error
    // line.
    if (value >= min && value <= max)
        return {};
    return formatLine(replies::errorRange, what, min, max);
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char keeps bytes above 0x7F out of tolower's undefined negative range.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Only spaces and tabs are trimmed; carriage returns and newlines stay.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    // Runs of blanks collapse: "  a\t b " gives "a" and "b". A trailing run adds no empty word,
    // because then i equals start.
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace kivo::sim
