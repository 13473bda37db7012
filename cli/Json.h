// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/Rect.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kivo::cli {

// kivo-cli's JSON values: an object keeps its keys in the order they were put in, the order
// its reports list them in.
using Json = nlohmann::ordered_json;

// A real number as the reports give it: six significant digits, a whole number without a
// point. JSON has no word for NaN or an infinity: they are null.
Json jsonNumber(double value);

// A rectangle as every report gives it: an object of its four edges.
Json rectJson(const Rect& r);

// `value` as kivo-cli prints it: one line without blanks, ending in a line feed, in plain
// ASCII. A character beyond ASCII is written as its \u escape, so that no byte a terminal would
// take as a control reaches it; a byte of text that is not UTF-8 becomes U+FFFD, the
// replacement character, one for each broken character, and the rest of the text is kept.
std::string jsonLine(const Json& value);

} // namespace kivo::cli
