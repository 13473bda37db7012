// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/TimingCalculator.h"

#include "core/app/Strings.h"
#include "core/protocol/NumberScan.h"

#include <bit>
#include <cstdint>

namespace kivo {
namespace {

// Bounds derived values only; numbers the operator typed are not checked against it.
constexpr int largestDerived = 2048;
constexpr int horizontal = 0;
constexpr int vertical = 1;

// The mask bit of a field within a direction's empty set: sync is 2, blank is 8.
int bit(TimingField field) { return 1 << field; }

// The calculation of one dialog: the values, which boxes were empty, and what it wrote.
class Calculation {
public:
    // Only a zero-length text counts as empty. It reads as -1 and sets the field's bit in its
    // direction's mask, so vertical blank (index 9) sets bit 3 of empty_[1]. A text of spaces
    // reads as 0.
    explicit Calculation(const std::array<std::string, timingFieldCount>& texts)
    {
        for (int index = 0; index < timingFieldCount; ++index) {
            const std::string& text = texts[static_cast<std::size_t>(index)];
            if (text.empty()) {
                result_.values[static_cast<std::size_t>(index)] = -1;
                empty_[static_cast<std::size_t>(index / timingFieldsPerDirection)] |=
                    1 << (index % timingFieldsPerDirection);
            } else {
                result_.values[static_cast<std::size_t>(index)] = readTimingBox(text);
            }
        }
    }

    TimingCalculation run()
    {
        // The && chain runs in order and stops at the first failure, leaving complete false and
        // the later steps undone.
        result_.complete = completeBlank(horizontal) && completeBlank(vertical) &&
                           completeTotal(horizontal) && completeTotal(vertical);
        return result_;
    }

private:
    std::int64_t value(int direction, TimingField field) const
    {
        return result_
            .values[static_cast<std::size_t>(direction * timingFieldsPerDirection + field)];
    }

    bool fail(StringId message)
    {
        result_.message = std::string(loadString(message));
        return false;
    }

    // Writes a derived value into its box, when it is one a timing can have.
    bool store(int direction, TimingField field, std::int64_t derived)
    {
        // A negative result, as when the given parts exceed the blank, or anything above 2048 ends
        // the calculation with a message.
        if (derived < 0 || derived > largestDerived) {
            result_.message = formatString(StringId::timingValueOutOfRange,
                                           static_cast<int>(derived), largestDerived);
            return false;
        }
        const auto index = static_cast<std::size_t>(direction * timingFieldsPerDirection + field);
        result_.values[index] = static_cast<int>(derived);
        result_.derived[index] = true;
        return true;
    }

    bool completeBlank(int direction)
    {
        int& empty = empty_[static_cast<std::size_t>(direction)];
        // The bits of whichever of the three parts are empty.
        const int onePartAndBlank = empty & (bit(frontPorch) | bit(sync) | bit(backPorch));
        // One part and the blank missing, but active and total given: the blank follows first.
        if (empty == (onePartAndBlank | bit(blank)) &&
            std::has_single_bit(static_cast<unsigned>(onePartAndBlank))) {
            // For example, with horizontal sync and blank empty, active 640 and total 800, the
            // blank becomes 160 here, and the switch below derives sync from it. has_single_bit
            // requires exactly one missing part, and the equality requires that nothing else is
            // empty.
            if (!store(direction, blank, value(direction, total) - value(direction, active)))
                return false;
            // The blank's bit is cleared so that the switch sees only the missing part.
            empty &= ~bit(blank);
        }
        const std::int64_t parts =
            value(direction, frontPorch) + value(direction, sync) + value(direction, backPorch);
        // bit(active) - 1 keeps the bits of the three parts and the blank; active and total are
        // left to completeTotal.
        switch (empty & (bit(active) - 1)) {
        case 0:
            // When all four are given, a blank that differs from the sum of the parts is
            // overwritten by it; 16 + 96 + 48 gives 160.
            return parts == value(direction, blank) || store(direction, blank, parts);
        // When one part is missing, it is the blank minus the other two.
        case 1 << frontPorch:
            return store(direction, frontPorch,
                         value(direction, blank) - value(direction, backPorch) -
                             value(direction, sync));
        case 1 << sync:
            return store(direction, sync,
                         value(direction, blank) - value(direction, backPorch) -
                             value(direction, frontPorch));
        case 1 << backPorch:
            return store(direction, backPorch,
                         value(direction, blank) - value(direction, frontPorch) -
                             value(direction, sync));
        case 1 << blank:
            return store(direction, blank, parts);
        // Two or more of the four missing cannot be solved.
        default:
            return fail(direction == horizontal ? StringId::horizontalBlankUnknown
                                                : StringId::verticalBlankUnknown);
        }
    }

    bool completeTotal(int direction)
    {
        // After the shift, bit 0 is active and bit 1 is total; blankValue already includes any
        // blank derived above.
        const int empty = empty_[static_cast<std::size_t>(direction)] >> active;
        const std::int64_t blankValue = value(direction, blank);
        switch (empty) {
        case 0:
            return blankValue + value(direction, active) == value(direction, total) ||
                   store(direction, total, blankValue + value(direction, active));
        // When active is missing, it is total minus blank; 800 - 160 gives 640.
        case 1:
            return store(direction, active, value(direction, total) - blankValue);
        case 2:
            return store(direction, total, blankValue + value(direction, active));
        // Active and total both missing.
        default:
            return fail(direction == horizontal ? StringId::horizontalTotalUnknown
                                                : StringId::verticalTotalUnknown);
        }
    }

    TimingCalculation result_;
    // One empty-box mask per direction, with bits numbered by TimingField; completeBlank clears
    // the blank bit once it derives the blank.
    std::array<int, 2> empty_{};
};

} // namespace

int readTimingBox(const std::string& text)
{
    // Leading spaces and tabs are skipped; a text of only blanks reads as 0.
    const auto start = text.find_first_not_of(" \t");
    return start == std::string::npos ? 0 : integerAt(text, start);
}

TimingCalculation calculateTiming(const std::array<std::string, timingFieldCount>& texts)
{
    return Calculation(texts).run();
}

} // namespace kivo
