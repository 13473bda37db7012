// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputs/InputsPageModel.h"

#include "core/app/Strings.h"
#include "core/link/PanelApp.h"
#include "core/mirror/DeviceMirror.h"
#include "core/timing/CurrentTimingRow.h"
#include "core/timing/SettingEntry.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListLoader.h"

namespace kivo {
namespace {

// Windows numbered above this all share the fixed window-10 caption.
constexpr int lastWindowWithOneDigit = 9;

} // namespace

InputsPageModel::InputsPageModel(Seams seams, TimingList& inputList, const DeviceMirror& mirror)
    : s_(seams), list_(inputList), mirror_(mirror)
{
}

const std::vector<std::string>& InputsPageModel::rows() const { return list_.rows; }

int InputsPageModel::inputSelection() const { return list_.selection; }

bool InputsPageModel::deleteEnabled() const { return list_.deleteEnabled; }

int InputsPageModel::currentWindow() const
{
    const int window = s_.app.currentWindow;
    // A current window outside 1..maxWindows is read as window 1, so mirror lookups stay in range:
    // 0 gives 1.
    return window >= 1 && window <= static_cast<int>(DeviceMirror::maxWindows) ? window : 1;
}

InputWindowView InputsPageModel::view() const
{
    const WindowRecord& window = mirror_.window(currentWindow());
    // The window counts as locked only when the flag is exactly 1.
    return inputWindowView(window.inputType, window.inputConnector, window.inputTiming.locked == 1);
}

bool InputsPageModel::windowButtonShown(int number) const
{
    // Buttons above the mirror's window count are hidden.
    return number <= static_cast<int>(mirror_.windowCount);
}

std::string InputsPageModel::windowButtonCaption(int number) const
{
    std::string caption = number > lastWindowWithOneDigit
                              ? std::string(loadString(StringId::window10ButtonCaption))
                              : formatString(StringId::windowButtonCaption, number);
    const std::string& description = mirror_.window(number).description;
    // A non-empty description is added after the number with its own suffix format.
    if (!description.empty())
        caption += formatString(StringId::windowDescriptionSuffix, description.c_str());
    return caption;
}

bool InputsPageModel::activate()
{
    PanelApp& app = s_.app;
    app.timingDialogIsOutput = false;
    // Remembers the selection as the page comes to the front, so refreshTiming can restore it if
    // the timing still matches.
    savedInputSelection = list_.selection;
    numberText.clear();
    nameText.clear();
    // Only while idle is an out-of-range window replaced by the top window; for example window 3
    // when the mirror holds two windows.
    if (app.idle &&
        (app.currentWindow < 1 || app.currentWindow > static_cast<int>(mirror_.windowCount)))
        app.currentWindow = app.topWindow;
    updateForWindow();
    // True only for an idle panel on an RGB window: the caller should read the timing again
    // shortly.
    return app.idle && view().rgb;
}

void InputsPageModel::refreshTiming(bool pageInFront)
{
    if (!pageInFront)
        return;
    s_.windows.queryTiming(currentWindow());
    // The saved row comes back only if it is a setting (0..49) whose timing numbers equal the
    // freshly read timing.
    if (isSetting(savedInputSelection) &&
        sameTimingNumbers(list_.slots.at(static_cast<std::size_t>(savedInputSelection)),
                          s_.windows.timing(currentWindow())))
        list_.selection = shownRow = savedInputSelection;
}

void InputsPageModel::windowTimingRead(bool pageInFront)
{
    if (s_.app.idle && pageInFront)
        showCurrentInputRow();
}

void InputsPageModel::showCurrentInputRow()
{
    // During a recall or an Add the selection is left alone, so their own outcome decides it.
    const bool reselect = !selectingInput_ && !addingInput_;
    // A load or a Delete leaves no row chosen; the page still follows the window's timing.
    if (reselect && list_.selection < 0)
        list_.selection = currentRow;
    s_.settings.showCurrentRow(currentWindow(), reselect);
    // shownRow follows the selection only when it is no further than the current-timing row.
    if (reselect && list_.selection <= currentRow)
        shownRow = list_.selection;
}

void InputsPageModel::showSelection()
{
    const int selection = list_.selection;
    // A negative or too-large selection shows the current-timing row: -1 gives 50.
    shownRow = selection < 0 || selection > currentRow ? currentRow : selection;
}

void InputsPageModel::updateForWindow()
{
    if (view().rgb)
        showCurrentInputRow();
    else
        shownRow = -1;
    list_.deleteEnabled = isSetting(shownRow);
}

void InputsPageModel::chooseWindow(int number)
{
    s_.app.currentWindow = number;
    // The timing is read only for an RGB window, before the view is rebuilt.
    if (view().rgb)
        s_.windows.queryTiming(number);
    updateForWindow();
}

void InputsPageModel::chooseConnector(InputConnector connector)
{
    s_.settings.chooseConnector(currentWindow(), connector);
}

void InputsPageModel::dropDown()
{
    // Opening the list hides the current-timing row as the shown row.
    if (shownRow == currentRow)
        shownRow = -1;
}

void InputsPageModel::closeUp()
{
    // Closing the list with no valid row shown falls back to the current-timing row and disables
    // Delete.
    if (shownRow < 0 || shownRow > currentRow) {
        list_.deleteEnabled = false;
        shownRow = currentRow;
    }
}

void InputsPageModel::choose(int row)
{
    list_.deleteEnabled = false;
    // The current-timing row, or any non-setting, is selected without contacting the device.
    if (!isSetting(row)) {
        list_.selection = shownRow = currentRow;
        return;
    }
    // The flag holds during the recall, so a timing read inside it does not reselect a row.
    selectingInput_ = true;
    const bool recalled = s_.settings.recall(currentWindow(), row, loadImageSettings);
    selectingInput_ = false;
    if (!recalled)
        list_.deleteEnabled = isSetting(list_.selection);
    showSelection();
}

void InputsPageModel::add(const std::string& number, const std::string& name)
{
    numberText = number;
    nameText = name;
    // The fault is worked out before the Add, so a failure can move focus to the box at fault.
    const SettingEntryFault fault = settingEntryFault(number, name, list_.count);
    addingInput_ = true;
    const bool added = s_.settings.add(currentWindow(), number, name);
    addingInput_ = false;
    if (added) {
        numberText.clear();
        nameText.clear();
        // The typed text is cleared only on success; on failure it stays for correction.
        shownRow = list_.selection;
    } else if (fault == SettingEntryFault::number) {
        focus = TimingPageFocus::numberBox;
    } else if (fault == SettingEntryFault::name) {
        focus = TimingPageFocus::nameBox;
    }
}

void InputsPageModel::remove()
{
    if (s_.settings.remove(list_.selection))
        shownRow = list_.selection;
}

void InputsPageModel::loadList(bool fromDevice)
{
    // Set before loading; recall later uses it to choose between a recall command and a timing
    // line.
    list_.fromDevice = fromDevice;
    s_.loader.loadInputList(list_);
    // The reloaded list keeps the window's current-timing row after its settings.
    if (view().rgb)
        s_.settings.showCurrentRow(currentWindow(), false);
    shownRow = list_.selection;
}

} // namespace kivo
