// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/NumericEntry.h"

#include "core/app/CNumbers.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"

#include <charconv>
#include <cmath>

namespace kivo {
namespace {

// Box widths: a taken integer's text is cut to 5 characters, a real's to 7.
constexpr std::size_t trackedIntegerLength = 5;
constexpr std::size_t trackedRealLength = 7;

// The number a box holds, only when the whole text (blanks around it aside) is that number:
// "12abc" is no more a level than "abc" is.
template <typename Number> std::optional<Number> readWhole(std::string_view text)
{
    // A leading '+' is removed because from_chars rejects it; "12abc" stops at 'a', so the end
    // test below refuses it.
    text = trim(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A zero counts only when the operator typed it: an empty or garbled box also reads as 0.
bool acceptableZero(std::string_view text, double value)
{
    // After trimming the left, the text must start with '0', so "0" and "007" are accepted, but
    // "-0" and "+0", which also read as zero, are refused.
    return value != 0.0 || trimLeft(text).starts_with('0');
}

template <typename Number>
EntryVerdict<Number> taken(Number value, std::string_view typed, std::size_t boxLength)
{
    // The cut applies to the typed text, not to the value, so "000123" is taken as 123 while the
    // box shows "00012".
    return {value, {true, {}, truncatedText(typed, boxLength)}};
}

template <typename Number> EntryVerdict<Number> refused(std::string message, std::string restored)
{
    return {std::nullopt, {false, std::move(message), std::move(restored)}};
}

} // namespace

EntryVerdict<int> checkTrackedInteger(std::string_view typed, int minimum, int maximum,
                                      int position)
{
    const std::optional<int> value = readWhole<int>(typed);
    // On refusal the box goes back to the trackbar's position, written as a plain integer.
    if (!value || *value < minimum || *value > maximum || !acceptableZero(typed, *value))
        return refused<int>(formatString(StringId::integerRange, minimum, maximum),
                            std::to_string(position));
    return taken(*value, typed, trackedIntegerLength);
}

EntryVerdict<double> checkTrackedReal(std::string_view typed, double lower, double upper,
                                      double stored)
{
    const std::optional<double> value = readWhole<double>(typed);
    // from_chars accepts "inf" and "nan"; NaN fails every comparison and would slip past the range
    // tests, so isfinite refuses both first.
    if (!value || !std::isfinite(*value) || *value < lower || *value > upper ||
        !acceptableZero(typed, *value))
        return refused<double>(formatString(StringId::realRange, lower, upper),
                               formatFixed(stored, 2));
    return taken(*value, typed, trackedRealLength);
}

EntryVerdict<int> checkRangedInteger(std::string_view typed, int previous, int lower, int upper)
{
    // Text that starts with something other than a digit and has no nonzero leading number, like
    // "abc" or "-0", gets the silent refusal that empties the box; " 5" and "-3" go on to the
    // normal checks.
    if (!typed.empty() && !isDigit(typed.front()) && leadingReal(typed).value_or(0.0) == 0.0)
        return refused<int>({}, {});
    const std::optional<int> value = readWhole<int>(typed);
    if (!value || *value < lower || *value > upper)
        return refused<int>(formatString(StringId::integerRange, lower, upper),
                            std::to_string(previous));
    // Unlike the tracked checks, the accepted text is kept whole, with no truncation.
    return {value, {true, {}, std::string(typed)}};
}

std::string truncatedText(std::string_view text, std::size_t maxLength)
{
    // substr clamps to the text's size and counts bytes, so shorter text comes back unchanged.
    return std::string(text.substr(0, maxLength));
}

} // namespace kivo
