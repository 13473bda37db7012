// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Operands.h"

#include "core/app/Text.h"

#include <charconv>

namespace kivo::cli {

std::string quoted(const std::string& word) { return "\"" + escapeBytes(word) + "\""; }

std::string readWholeNumber(const std::string& word, const std::string& what, int min, int max,
                            int& value)
{
    const char* end = word.data() + word.size();
    // std::from_chars takes no leading blank and no plus, so " 5" and "+5" are refused. A number
    // beyond int sets result_out_of_range and leaves `value` as it was.
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // Requiring `stop == end` refuses partial reads: "12x" stops at 'x'. An empty word gives
    // invalid_argument.
    if (error == std::errc() && stop == end && value >= min && value <= max)
        return {};
    return what + " must be a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", not " + quoted(word);
}

} // namespace kivo::cli
