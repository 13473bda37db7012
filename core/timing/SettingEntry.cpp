// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/SettingEntry.h"

#include "core/app/Clock.h"
#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/NumberScan.h"
#include "core/protocol/Reply.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListCache.h"
#include "core/timing/TimingText.h"

#include <algorithm>

namespace kivo {
namespace {

// Setting numbers count from 1; slot and row indexes are the number minus one.
constexpr int firstNumber = 1;
// The length handed to operatorText for a name, also the figure named in the missing-name message.
constexpr std::size_t longestName = 17;
// A row text of this length or shorter counts as a placeholder.
constexpr std::size_t longestPlaceholder = 19;

// Accepts only one or two digits, so "100", "-1" and "1a" give no number, while "07" passes the
// digit check.
std::optional<int> wholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    return integerAt(text, 0);
}

const char* listWord(const TimingList& list)
{
    return list.kind == TimingList::Kind::output ? "output" : "input";
}

} // namespace

// The checks run in order and only the first fault counts: both empty, then the number, then the
// name. With lastNumber 10, "12" and "Box" give number; "x" with an empty name also gives number,
// because the number text is not empty.
SettingEntryFault settingEntryFault(std::string_view numberText, std::string_view typedName,
                                    int lastNumber)
{
    // The name is measured after operatorText, so a name it reduces to nothing counts as missing.
    const std::string name = operatorText(typedName, longestName);
    numberText = trim(numberText);
    const auto number = wholeNumber(numberText);
    if (numberText.empty() && name.empty())
        return SettingEntryFault::numberAndName;
    if (!number || *number < firstNumber || *number > lastNumber)
        return SettingEntryFault::number;
    if (name.empty())
        return SettingEntryFault::name;
    return SettingEntryFault::none;
}

std::optional<SettingEntry> readSettingEntry(Prompter& prompter, std::string_view numberText,
                                             std::string_view typedName, int lastNumber)
{
    switch (settingEntryFault(numberText, typedName, lastNumber)) {
    case SettingEntryFault::numberAndName:
        prompter.tell(formatString(StringId::needNumberAndName, firstNumber, lastNumber));
        return std::nullopt;
    case SettingEntryFault::number:
        prompter.tell(formatString(StringId::needSettingNumber, firstNumber, lastNumber));
        return std::nullopt;
    case SettingEntryFault::name:
        prompter.tell(formatString(StringId::needSettingName, static_cast<int>(longestName)));
        return std::nullopt;
    case SettingEntryFault::none:
        break;
    }
    const std::string name = operatorText(typedName, longestName);
    // The fault check returned none, so the trimmed text holds a number here.
    const int number = *wholeNumber(trim(numberText));
    // A name already wrapped in double quotes serves as the quoted form and is stripped for the
    // plain one. A bare name gets its quotes from the quotedName string. A lone quote character is
    // too short to count as quoted.
    const bool quoted = name.size() >= 2 && name.front() == '"' && name.back() == '"';
    return SettingEntry{number, quoted ? name : formatString(StringId::quotedName, name.c_str()),
                        quoted ? name.substr(1, name.size() - 2) : name};
}

bool isPlaceholderRow(std::string_view rowText) { return rowText.size() <= longestPlaceholder; }

bool confirmed(Prompter& prompter, const std::string& question, bool okCancel)
{
    const auto answer =
        prompter.ask(question, okCancel ? Prompter::Buttons::okCancel : Prompter::Buttons::yesNo,
                     Prompter::Icon::question, {});
    // No, Cancel and any other answer give false.
    return answer == Prompter::Answer::yes || answer == Prompter::Answer::ok;
}

void refreshSettingRow(TimingList& list, int number)
{
    // at throws std::out_of_range when number is outside the slots; number 0 wraps to a huge index
    // and throws as well.
    const std::size_t slot = static_cast<std::size_t>(number - 1);
    TimingRecord& record = list.slots.at(slot);
    // A slot whose HACT is above zero holds a setting; zero or less shows the placeholder.
    record.rowText = record.HACT > 0 ? formatRowText(number, record) : placeholderRow(number);
    // There may be fewer shown rows than slots; a slot without a row only gets its rowText.
    if (slot < list.rows.size())
        list.rows[slot] = record.rowText;
}

bool deviceTook(CommandChannel& channel, Clock& clock, const std::vector<std::string>& commands,
                int pauseMs)
{
    // Pauses fall only between commands, so three commands wait twice. The first command the
    // device does not take ends the loop, and the rest are never sent.
    for (std::size_t sent = 0; sent < commands.size(); ++sent) {
        if (sent > 0)
            clock.sleepMs(pauseMs);
        if (!tookCommand(channel.sendTextAndCollect(commands[sent], false)))
            return false;
    }
    return true;
}

void tellNotStored(Prompter& prompter, const TimingList& list, const SettingEntry& entry)
{
    prompter.tell(formatString(StringId::settingNotStored, listWord(list), entry.number,
                               entry.plainName.c_str()));
}

void tellNotDeleted(Prompter& prompter, const TimingList& list, int number)
{
    prompter.tell(formatString(StringId::settingNotDeleted, listWord(list), number));
}

void showStoredSetting(TimingList& list, TimingListCache& cache, int number)
{
    refreshSettingRow(list, number);
    // Selects the stored setting's row by its zero-based index and enables Delete, then writes the
    // cache.
    list.selection = number - 1;
    list.deleteEnabled = true;
    cache.saveSetting(list, number);
}

void forgetSetting(TimingList& list, TimingListCache& cache, int number)
{
    // Only HACT is cleared, which is what marks the slot empty; the other fields keep their
    // values.
    list.slots.at(static_cast<std::size_t>(number - 1)).HACT = 0;
    refreshSettingRow(list, number);
    // -1 leaves no row chosen.
    list.selection = -1;
    list.deleteEnabled = false;
    cache.saveSetting(list, number);
}

} // namespace kivo
