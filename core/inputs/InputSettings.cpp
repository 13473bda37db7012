// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputs/InputSettings.h"

#include "core/app/Clock.h"
#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/protocol/Reply.h"
#include "core/timing/CurrentTimingRow.h"
#include "core/timing/SettingEntry.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListCache.h"
#include "core/timing/TimingText.h"

namespace kivo {
namespace {

// Pause between commands to the device, in milliseconds. It is used between the three level
// commands and as the gap handed to deviceTook when a setting is stored.
constexpr int afterCommandMs = 100;
// The typeRadio value for an RGB window. A video window instead uses its connector's enum value.
constexpr int rgbTypeRadio = 3;

// Picks the command that selects a connector. Composite, and any value the switch does not name,
// falls out of the switch to the composite command.
commands::WindowCommand connectorCommand(InputConnector connector)
{
    switch (connector) {
    case InputConnector::svideo:
        return &commands::svideo;
    case InputConnector::automatic:
        return &commands::autoInput;
    case InputConnector::composite:
        break;
    }
    return &commands::composite;
}

} // namespace

// Works on a copy, so the changes keepDivisorsNonZero makes never reach the caller's record.
std::string inputTimingLine(int window, const TimingRecord& timing)
{
    TimingRecord t = timing;
    keepDivisorsNonZero(t);
    return commands::inputTiming(window, pictureTiming(t));
}

// An RGB window disables the video connector buttons and shows the RGB radio. A video window shows
// the radio at its connector's enum value and keeps those buttons enabled.
InputWindowView inputWindowView(InputType type, InputConnector connector, bool locked)
{
    InputWindowView view;
    view.rgb = type == InputType::rgb;
    view.videoConnectorsEnabled = !view.rgb;
    view.typeRadio = view.rgb ? rgbTypeRadio : static_cast<int>(connector);
    view.locked = locked;
    return view;
}

InputSettings::InputSettings(Seams seams, TimingList& list, TimingListCache& cache)
    : s_(seams), list_(list), cache_(cache)
{
}

bool InputSettings::recall(int window, int position, bool withLevels)
{
    // A position outside 0..count-1 returns false with no message.
    if (position < 0 || position >= list_.count)
        return false;
    const std::size_t slot = static_cast<std::size_t>(position);
    // A slot beyond the rows, or a placeholder row, is told to the operator by its 1-based number:
    // position 4 is told as 5.
    if (slot >= list_.rows.size() || isPlaceholderRow(list_.rows[slot])) {
        s_.prompter.tell(formatString(StringId::emptyInputPreset, position + 1));
        return false;
    }
    // at() throws if slots is shorter than this position rather than reading past its end.
    const TimingRecord& setting = list_.slots.at(slot);
    // A list that came from the device recalls the stored setting by its 1-based number. Otherwise
    // the setting's own timing is sent as a timing line.
    const Reply reply =
        s_.channel.sendTextAndCollect(list_.fromDevice ? commands::inputRecall(window, position + 1)
                                                       : inputTimingLine(window, setting),
                                      true);
    // On a refusal the reply text is shown, and the selection and Delete state stay as they were.
    if (isRefusal(reply.text)) {
        s_.prompter.tell(reply.text);
        return false;
    }
    // The selection moves only once the device accepted. The timing is then read again so the
    // window's record matches what the device now uses.
    list_.selection = position;
    s_.windows.queryTiming(window);
    list_.deleteEnabled = true;
    // Levels go last, after the timing query, and only when asked.
    if (withLevels)
        sendLevels(window, setting);
    return true;
}

// Updates the window's record first, then sends brightness, contrast and gamma in that order, with
// a pause after each of the first two.
void InputSettings::sendLevels(int window, const TimingRecord& levels)
{
    s_.windows.setLevels(window, levels);
    s_.channel.sendCommand(commands::brightness(window, levels.brightness));
    s_.clock.sleepMs(afterCommandMs);
    s_.channel.sendCommand(commands::contrast(window, levels.contrast));
    s_.clock.sleepMs(afterCommandMs);
    s_.channel.sendCommand(commands::gamma(window, levels.gamma));
}

bool InputSettings::add(int window, const std::string& numberText, const std::string& typedName)
{
    // Returns nothing when the typed number or name is unusable; nothing is sent then.
    const auto entry = readSettingEntry(s_.prompter, numberText, typedName, list_.count);
    if (!entry)
        return false;
    // Reading the timing before storing lets the slot copy below take the window's current timing.
    s_.windows.queryTiming(window);
    if (!deviceTook(s_.channel, s_.clock,
                    {commands::inputName(window, entry->quotedName),
                     commands::inputSave(window, entry->number)},
                    afterCommandMs)) {
        // When the device did not take the name or save command, the list is left unchanged.
        tellNotStored(s_.prompter, list_, *entry);
        return false;
    }
    // Setting numbers are 1-based: setting 1 lands in slots[0].
    TimingRecord& slot = list_.slots.at(static_cast<std::size_t>(entry->number - 1));
    const TimingRecord levels = s_.windows.levels(window);
    // Only the timing numbers are copied here. The name and the three levels are set one by one
    // from the entry and the window's levels.
    copyTimingNumbers(s_.windows.timing(window), slot);
    slot.NAME = entry->plainName;
    slot.brightness = levels.brightness;
    slot.contrast = levels.contrast;
    slot.gamma = levels.gamma;
    showStoredSetting(list_, cache_, entry->number);
    return true;
}

bool InputSettings::remove(int position)
{
    // The current-timing row is no setting either.
    if (position < 0 || position >= list_.count) {
        s_.prompter.tell(std::string(loadString(StringId::noInputSelected)));
        return false;
    }
    // The question and the delete command both use the 1-based number.
    const int number = position + 1;
    if (!confirmed(s_.prompter, formatString(StringId::deleteInputQuestion, number), false))
        return false;
    if (!deviceTook(s_.channel, s_.clock, {commands::inputDelete(number)}, 0)) {
        tellNotDeleted(s_.prompter, list_, number);
        return false;
    }
    // The list and cache forget the setting only after the device took the delete.
    forgetSetting(list_, cache_, number);
    return true;
}

void InputSettings::chooseConnector(int window, InputConnector connector)
{
    // The command is sent before the window's record takes the new connector.
    s_.channel.sendCommand(connectorCommand(connector)(window));
    s_.windows.setConnector(window, connector);
}

void InputSettings::showCurrentRow(int window, bool reselect)
{
    const TimingRecord& timing = s_.windows.timing(window);
    // Reselecting is asked for only while the selection lies between 0 and list_.count inclusive.
    kivo::showCurrentRow(list_, currentInputRowText(window, timing), timing,
                         reselect && list_.selection >= 0 && list_.selection <= list_.count);
}

} // namespace kivo
