// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/protocol/NumberCursor.h"

#include "core/app/Text.h"

#include "core/protocol/NumberScan.h"

namespace kivo {

// A start past the text's end leaves no position, so the cursor is at its end at once.
NumberCursor::NumberCursor(std::string_view text, std::size_t start) : text_(text)
{
    if (numberStartsAt(text, start))
        position_ = start;
    else if (start < text.size())
        position_ = nextNumber(text, start);
}

std::optional<int> NumberCursor::peek() const
{
    if (!position_)
        return std::nullopt;
    return integerAt(text_, *position_);
}

void NumberCursor::skip()
{
    if (position_)
        position_ = nextNumber(text_, *position_);
}

// For "12 -3" from 0: take gives 12, then -3, then `missing`, because skip from the last number
// finds none.
int NumberCursor::take(int missing)
{
    const int value = peek().value_or(missing);
    skip();
    return value;
}

// A number that reads as no finite real gives `missing` too, and the cursor still moves on.
double NumberCursor::takeReal(double missing)
{
    const double value = position_ ? realAt(text_, *position_).value_or(missing) : missing;
    skip();
    return value;
}

} // namespace kivo
