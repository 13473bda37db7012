// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Json.h"

#include "core/app/CNumbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kivo::cli {

Json jsonNumber(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    // The value is rounded through its "%.6g" text: 99.9999999 becomes "100", which reads back as
    // 100.
    const double rounded = leadingReal(formatPrintf("%.6g", value)).value_or(value);
    // Only whole values inside int's range become integers and print without a point; larger whole
    // values stay doubles.
    const bool whole = std::trunc(rounded) == rounded &&
                       std::fabs(rounded) < static_cast<double>(std::numeric_limits<int>::max());
    if (whole)
        return static_cast<std::int64_t>(rounded);
    return rounded;
}

Json rectJson(const Rect& r)
{
    return {{"left", r.left}, {"top", r.top}, {"right", r.right}, {"bottom", r.bottom}};
}

std::string jsonLine(const Json& value)
{
    const bool ensureAscii = true;
    // An indent of -1 gives the compact one-line form.
    return value.dump(-1, ' ', ensureAscii, Json::error_handler_t::replace) + "\n";
}

} // namespace kivo::cli
