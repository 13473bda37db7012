// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/TimingListCache.h"

#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/protocol/NumberCursor.h"
#include "core/protocol/NumberScan.h"
#include "core/settings/Profile.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingText.h"

#include <algorithm>
#include <string>

namespace kivo {
namespace {

// Reads the three values that follow the thirteen timing numbers in an input cache text, in the
// order formatInputCacheText writes them: brightness, contrast, gamma.
void readLevels(NumberCursor& numbers, TimingRecord& slot)
{
    // They go to the device when the setting is recalled with its levels: a hand-edited value
    // is held within what the device takes, and a missing one is the level's default.
    const TimingRecord defaults;
    // For example, a brightness edited to 900 is stored as 500, and a missing contrast takes the
    // record default of 100.
    slot.brightness =
        std::clamp(numbers.take(defaults.brightness), minimumBrightness, maximumBrightness);
    slot.contrast = std::clamp(numbers.take(defaults.contrast), minimumContrast, maximumContrast);
    slot.gamma = std::clamp(numbers.takeReal(defaults.gamma), minimumGamma, maximumGamma);
}

// A cache text holds the name in its first 18 characters and the numbers after them.
constexpr std::size_t nameWidth = 18;

bool isOutput(const TimingList& list) { return list.kind == TimingList::Kind::output; }

const char* section(const TimingList& list) { return isOutput(list) ? "OUTPUTLIST" : "INPUTLIST"; }

// Only the first 10 output settings have keys, so slots 11 to 27 of an output list are never saved
// or read here.
int cachedSettings(const TimingList& list)
{
    return isOutput(list) ? TimingList::cachedOutputSettings : TimingList::inputSlots;
}

// A cache text counts only with enough values above 1: more than one for an output setting,
// more than four for an input setting (which also carries its picture levels).
bool worthCaching(const TimingList& list, const std::string& text)
{
    // A slot with no setting formats to all zeros and counts none, so it is skipped; so is a
    // missing or empty key.
    return countNumbersAbove(text, 0, 1) > (isOutput(list) ? 1 : 4);
}

} // namespace

TimingListCache::TimingListCache(Profile& profile, Prompter& prompter)
    : profile_(profile), prompter_(prompter)
{
}

void TimingListCache::save(const TimingList& list)
{
    for (int number = 1; number <= cachedSettings(list); ++number) {
        const TimingRecord& slot = list.slots[static_cast<std::size_t>(number - 1)];
        const std::string text =
            isOutput(list) ? formatOutputCacheText(slot) : formatInputCacheText(slot);
        if (worthCaching(list, text))
            write(list, number, text);
    }
}

void TimingListCache::saveSetting(const TimingList& list, int number)
{
    // at() throws std::out_of_range for a number outside 1 to the slot count instead of writing a
    // key.
    const TimingRecord& slot = list.slots.at(static_cast<std::size_t>(number - 1));
    // HACT of 0 or less marks a slot with no setting; unlike save, this writes the text without
    // the worthCaching test.
    if (slot.HACT <= 0)
        write(list, number, {});
    else
        write(list, number,
              isOutput(list) ? formatOutputCacheText(slot) : formatInputCacheText(slot));
}

std::string cacheWriteFailure(bool output, int number, const std::string& why)
{
    return formatString(output ? StringId::outputCacheWriteFailed : StringId::inputCacheWriteFailed,
                        number) +
           ": " + why;
}

void TimingListCache::forget(const TimingList& list, const std::vector<int>& numbers)
{
    for (const int number : numbers) {
        const std::string key = std::to_string(number);
        // Only numbers within the cached range whose key still holds text are written, so settings
        // never cached cause no write and no failure report.
        if (number <= cachedSettings(list) && !profile_.readString(section(list), key).empty())
            write(list, number, {});
    }
}

void TimingListCache::write(const TimingList& list, int number, const std::string& text)
{
    // A failed write is only reported through the prompter; the caller is not told and nothing is
    // retried.
    if (!profile_.writeString(section(list), std::to_string(number), text))
        prompter_.tell(cacheWriteFailure(isOutput(list), number, profile_.lastWriteError()));
}

void TimingListCache::read(TimingList& list) const
{
    for (int number = 1; number <= cachedSettings(list); ++number) {
        const std::string text = profile_.readString(section(list), std::to_string(number));
        // A skipped key leaves its slot as the caller left it; the loader clears the list before
        // reading.
        if (!worthCaching(list, text))
            continue;
        TimingRecord& slot = list.slots[static_cast<std::size_t>(number - 1)];
        // The numbers are read from column 18 onward, so the name must be padded to 18 characters
        // when it is written.
        slot.NAME = text.substr(0, nameWidth);
        NumberCursor numbers(text, nameWidth);
        // The cache writes every column, SYNC 0 included.
        readTimingNumbers(numbers, slot, SyncColumn::always);
        // Output cache texts end after IL; input texts carry the levels after it.
        if (!isOutput(list))
            readLevels(numbers, slot);
        keepDivisorsNonZero(slot);
        // The row is numbered by the key, so key k fills slot k - 1 and shows as setting k.
        slot.rowText = formatRowText(number, slot);
    }
}

} // namespace kivo
