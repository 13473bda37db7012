// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kivo {

// What a box holds after its value was checked: whether the value was taken and the box's text
// from now on. A refused value with a message is told to the operator and the box gets its old
// value back, selected and focused; one without a message only empties the box.
struct BoxVerdict {
    bool accepted = true;
    std::string message;
    std::string text;
    bool operator==(const BoxVerdict&) const = default;
};

// A checked value: the number to go on with when it was taken, and what the box shows.
template <typename Number> struct EntryVerdict {
    std::optional<Number> value;
    BoxVerdict box;
};

// The checks of a value typed into an edit box before it goes to the device. Whether a box
// is checked at all (the operator changed it, no bring-up runs) and what is done with the
// value taken are the caller's.

// A level with a trackbar from `minimum` to `maximum`, standing at `position`: a whole number
// in the range, cut to the box's five characters when taken.
EntryVerdict<int> checkTrackedInteger(std::string_view typed, int minimum, int maximum,
                                      int position);
// A real level within lower..upper; `stored` is the value last sent, put back on refusal.
EntryVerdict<double> checkTrackedReal(std::string_view typed, double lower, double upper,
                                      double stored);
// A timing value within lower..upper, `previous` put back on refusal. A box that starts with a
// letter is emptied rather than argued with.
EntryVerdict<int> checkRangedInteger(std::string_view typed, int previous, int lower, int upper);

// The text cut to `maxLength` characters.
std::string truncatedText(std::string_view text, std::size_t maxLength);

} // namespace kivo
