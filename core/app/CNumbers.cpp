// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/CNumbers.h"

#include "core/app/Text.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <locale.h>

namespace kivo {
namespace {

// The C locale is created once, on first use, and kept for the life of the process; if newlocale
// fails it stays null and callers fall back to the thread's own locale.
locale_t cLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches this thread to the C locale for as long as it lives.
class CLocaleScope {
public:
    // uselocale returns the locale it replaces, which the destructor puts back; with no C locale
    // nothing is switched or restored.
    CLocaleScope() : previous_(cLocale() ? ::uselocale(cLocale()) : nullptr) {}
    ~CLocaleScope()
    {
        if (previous_)
            ::uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

} // namespace

std::string formatPrintfList(const char* format, va_list args)
{
    // The scope covers both vsnprintf calls, so measuring and writing use the same conventions.
    const CLocaleScope cConventions;
    va_list copy;
    // The sizing pass consumes its va_list, so it works on a copy and args stays fresh for the
    // real write.
    va_copy(copy, args);
    // With a null buffer vsnprintf returns only the length needed, for example 2 for "%d" and 42.
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // An empty result and an encoding error (negative) both give "".
    if (size <= 0)
        return {};
    // One more byte holds the terminating NUL that vsnprintf writes; the resize drops it.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

std::string formatPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatPrintfList(format, args);
    va_end(args);
    return text;
}

std::string formatFixed(double value, int decimals)
{
    // 400 bytes holds any double's fixed digits at usual precisions; a larger decimals makes
    // to_chars report value_too_large and the printf path takes over.
    std::array<char, 400> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{})
        return formatPrintf("%.*f", decimals, value);
    return std::string(text.data(), end);
}

std::optional<double> leadingReal(std::string_view text)
{
    text = trimLeft(text);
    // from_chars does not accept '+', so one sign is removed here and put back after parsing; a
    // second sign, as in "--1" or "+-1", is refused below.
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0.0;
    // A value out of double's range yields result_out_of_range, which the error test turns into
    // nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || text.starts_with('-'))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace kivo
