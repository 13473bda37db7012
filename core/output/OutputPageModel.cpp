// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/OutputPageModel.h"

#include "core/link/PanelApp.h"
#include "core/output/OutputSettings.h"
#include "core/timing/CurrentTimingRow.h"
#include "core/timing/SettingEntry.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListLoader.h"

namespace kivo {

// Keeps the Output page's shown state in step with the shared output TimingList and with the
// output timing and free-run flag it holds by reference. That state covers the shown row, the Add
// box texts, the Mode check, the chroma key enable flag and the focus. Each page event calls one
// method, which passes the device work to OutputSettings and then picks shownRow from the list's
// selection or from the current-timing row, whose index equals the number of shown settings.
// selectingOutput_ and addingOutput_ are raised only during a recall or an Add, so that
// showCurrentOutputRow, if run by a status read during that call, does not reselect. modeRadioMark
// pairs a Mode check the page moved itself with the single click that undoes it.
OutputPageModel::OutputPageModel(Seams seams, TimingList& outputList,
                                 const TimingRecord& outputTiming, const bool& outputFreeRun)
    : s_(seams), list_(outputList), outputTiming_(outputTiming), outputFreeRun_(outputFreeRun)
{
}

const std::vector<std::string>& OutputPageModel::rows() const { return list_.rows; }

int OutputPageModel::outputSelection() const { return list_.selection; }

bool OutputPageModel::deleteEnabled() const { return list_.deleteEnabled; }

// Only the value 1 counts as locked.
bool OutputPageModel::locked() const { return outputTiming_.locked == 1; }

int OutputPageModel::currentRow() const { return list_.shownSettings(); }

// Rows below currentRow are settings; the row at currentRow is the current-timing row.
bool OutputPageModel::isSetting(int row) const { return row >= 0 && row < currentRow(); }

bool OutputPageModel::isUserSetting(int row) const
{
    return row >= 0 && row < TimingList::cachedOutputSettings;
}

void OutputPageModel::activate()
{
    s_.app.timingDialogIsOutput = true;
    numberText.clear();
    nameText.clear();
    modeRadio = outputFreeRun_ ? freeRunRadio : autosyncRadio;
    chromaKeyEnabled = !outputFreeRun_;
    showCurrentOutputRow();
    list_.deleteEnabled = isUserSetting(shownRow);
}

void OutputPageModel::showCurrentOutputRow()
{
    // Reselects only when the app is idle and no recall or Add is in progress.
    const bool reselect = !selectingOutput_ && !addingOutput_ && s_.app.idle;
    showCurrentRow(list_, currentOutputRowText(outputTiming_), outputTiming_, reselect);
    if (reselect)
        shownRow = list_.selection;
}

void OutputPageModel::dropDown()
{
    // When the current-timing row is shown, the list opens with nothing selected.
    if (shownRow == currentRow())
        shownRow = -1;
}

void OutputPageModel::closeUp()
{
    // A list closed with no valid choice falls back to the current-timing row, with Delete
    // disabled.
    if (shownRow < 0 || shownRow > currentRow()) {
        list_.deleteEnabled = false;
        shownRow = currentRow();
    }
}

void OutputPageModel::choose(int row)
{
    list_.deleteEnabled = false;
    // Choosing the current-timing row, or any row past the settings, makes no recall and resets
    // the selection to that row.
    if (!isSetting(row)) {
        list_.selection = shownRow = currentRow();
        return;
    }
    selectingOutput_ = true;
    const bool recalled = s_.settings.recall(row);
    selectingOutput_ = false;
    // After a failed recall, Delete follows the unchanged selection. A successful recall has
    // already set it.
    if (!recalled)
        list_.deleteEnabled = isUserSetting(list_.selection);
    showSelection();
}

void OutputPageModel::showSelection()
{
    const int selection = list_.selection;
    // For example, a selection of -1 shows the current-timing row.
    shownRow = selection < 0 || selection > currentRow() ? currentRow() : selection;
}

void OutputPageModel::add(const std::string& number, const std::string& name)
{
    numberText = number;
    nameText = name;
    // The fault decides which box keeps the focus and whether the texts are cleared.
    const SettingEntryFault fault =
        settingEntryFault(number, name, TimingList::cachedOutputSettings);
    addingOutput_ = true;
    const bool added = s_.settings.add(number, name);
    addingOutput_ = false;
    if (added)
        shownRow = list_.selection;
    // A refused entry stays for the operator to correct; a stored or declined one goes.
    if (fault == SettingEntryFault::number)
        focus = TimingPageFocus::numberBox;
    else if (fault == SettingEntryFault::name)
        focus = TimingPageFocus::nameBox;
    else if (fault == SettingEntryFault::none) {
        numberText.clear();
        nameText.clear();
    }
}

void OutputPageModel::remove()
{
    if (s_.settings.remove(list_.selection))
        shownRow = list_.selection;
}

void OutputPageModel::moveModeCheck(ModeRadio radio)
{
    modeRadio = radio;
    focus = radio == freeRunRadio ? TimingPageFocus::freeRun : TimingPageFocus::autosync;
}

void OutputPageModel::freeRunClicked()
{
    // A click that follows the page's own move of the Mode check only moves the check to autosync
    // and clears the mark.
    if (modeRadioMark) {
        moveModeCheck(autosyncRadio);
        modeRadioMark = false;
        return;
    }
    if (!outputFreeRun_ && s_.app.idle) {
        if (modeRadio != freeRunRadio) {
            moveModeCheck(freeRunRadio);
            modeRadioMark = true;
        }
        const int shownBefore = shownRow;
        // The status read after the switch chooses the row again.
        shownRow = -1;
        if (s_.settings.switchToFreeRun()) {
            chromaKeyEnabled = false;
        } else {
            shownRow = shownBefore;
            moveModeCheck(autosyncRadio);
        }
    }
    // When not connected, the chroma key controls are always disabled, whatever the switch did.
    if (!s_.app.connected())
        chromaKeyEnabled = false;
}

void OutputPageModel::autosyncClicked()
{
    if (modeRadioMark) {
        moveModeCheck(freeRunRadio);
        modeRadioMark = false;
        return;
    }
    // Autosync, unlike free-run, also needs a connection before it can switch.
    if (outputFreeRun_ && s_.app.idle && s_.app.connected()) {
        if (modeRadio != autosyncRadio) {
            moveModeCheck(autosyncRadio);
            modeRadioMark = true;
        }
        const int shownBefore = shownRow;
        shownRow = -1;
        switch (s_.settings.switchToAutosync()) {
        case OutputSettings::AutosyncOutcome::locked:
            chromaKeyEnabled = true;
            break;
        case OutputSettings::AutosyncOutcome::declined:
            shownRow = shownBefore;
            moveModeCheck(freeRunRadio);
            break;
        // Without a reference, shownRow stays -1 and only the check goes back.
        case OutputSettings::AutosyncOutcome::noReference:
            moveModeCheck(freeRunRadio);
            break;
        }
    }
    if (!s_.app.connected())
        chromaKeyEnabled = true;
}

void OutputPageModel::loadList(bool fromDevice)
{
    // The loader reads this flag to decide where the list comes from.
    list_.fromDevice = fromDevice;
    s_.loader.loadOutputList(list_);
    // The reloaded list keeps the current-timing row after its settings; nothing is chosen.
    showCurrentRow(list_, currentOutputRowText(outputTiming_), outputTiming_, false);
    shownRow = list_.selection;
}

} // namespace kivo
