// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/OutputSettings.h"

#include "core/app/Clock.h"
#include "core/app/ProgressSink.h"
#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/link/PanelApp.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/protocol/Reply.h"
#include "core/timing/SettingEntry.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingListCache.h"
#include "core/timing/TimingText.h"

#include <utility>

namespace kivo {
namespace {

constexpr int lastUserSetting = 10;
constexpr int afterNameMs = 100;
constexpr int afterModeChangeMs = 1200;
constexpr int lockWaitMs = 15000;

} // namespace

std::string outputTimingLine(const TimingRecord& timing, bool freeRun)
{
    TimingRecord t = timing;
    // The timing is copied so that keeping divisors non-zero never changes the caller's record.
    keepDivisorsNonZero(t);
    // A SYNC value outside 3..5 is sent as 4.
    const int sync = t.SYNC >= 3 && t.SYNC <= 5 ? t.SYNC : 4;
    if (freeRun)
        return commands::freeRunOutputTiming(pictureTiming(t), t.HFREQ, sync, t.HPOL, t.VPOL, t.IL);
    return commands::autosyncOutputTiming(pictureTiming(t));
}

bool saysLocked(std::string_view reply)
{
    const std::string_view word = loadString(StringId::lockedWord);
    for (std::size_t at = reply.find(word); at != std::string_view::npos;
         at = reply.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        // An occurrence followed by '_' is another word and is skipped. The word at the very end
        // of the reply counts as locked.
        if (after >= reply.size() || reply[after] != '_')
            return true;
    }
    return false;
}

OutputSettings::OutputSettings(Seams seams, TimingList& list, TimingListCache& cache,
                               TimingRecord& outputTiming, bool& outputFreeRun)
    : s_(seams), list_(list), cache_(cache), outputTiming_(outputTiming),
      outputFreeRun_(outputFreeRun)
{
}

bool OutputSettings::recall(int position)
{
    // Positions past the shown settings are refused without a message.
    if (position < 0 || position >= list_.shownSettings())
        return false;
    const std::size_t slot = static_cast<std::size_t>(position);
    if (slot >= list_.rows.size() || isPlaceholderRow(list_.rows[slot])) {
        // The message gives the setting's 1-based number.
        s_.prompter.tell(formatString(StringId::emptyOutputPreset, position + 1));
        return false;
    }
    // Settings read from the device are recalled by number. Otherwise the stored timing for that
    // slot is sent in the current mode.
    const Reply reply =
        list_.fromDevice ? s_.channel.sendTextAndCollect(commands::outputRecall(position + 1), true)
                         : s_.channel.sendTextAndCollect(
                               outputTimingLine(list_.slots.at(slot), outputFreeRun_), true);
    if (isRefusal(reply.text)) {
        s_.prompter.tell(reply.text);
        return false;
    }
    // The selection is set before the status read, so that read sees the recalled setting.
    list_.selection = position;
    s_.status.queryOutputStatus();
    // Only user settings, at positions 0..9, can be deleted.
    list_.deleteEnabled = position < lastUserSetting;
    return true;
}

bool OutputSettings::add(const std::string& numberText, const std::string& typedName)
{
    // The number is checked against 1..10, and any problem has already been told to the operator.
    const auto entry = readSettingEntry(s_.prompter, numberText, typedName, lastUserSetting);
    if (!entry)
        return false;
    // For example, number 3 stores into slots[2]. A slot with HACT > 0 is occupied, so the
    // operator is asked before overwriting it.
    TimingRecord& slot = list_.slots.at(static_cast<std::size_t>(entry->number - 1));
    if (slot.HACT > 0 &&
        !confirmed(s_.prompter, formatString(StringId::overwriteOutputQuestion, entry->number),
                   true))
        return false;
    if (!deviceTook(s_.channel, s_.clock,
                    {commands::outputName(entry->quotedName), commands::outputSave(entry->number)},
                    afterNameMs)) {
        tellNotStored(s_.prompter, list_, *entry);
        return false;
    }
    // The slot changes only after the device has taken both the name and the save commands.
    copyTimingNumbers(outputTiming_, slot);
    slot.NAME = entry->plainName;
    showStoredSetting(list_, cache_, entry->number);
    return true;
}

bool OutputSettings::remove(int position)
{
    if (position < 0) {
        s_.prompter.tell(std::string(loadString(StringId::noOutputSelected)));
        return false;
    }
    if (position >= lastUserSetting) {
        s_.prompter.tell(std::string(loadString(StringId::standardOutputSetting)));
        return false;
    }
    const int number = position + 1;
    if (!confirmed(s_.prompter, formatString(StringId::deleteOutputQuestion, number), false))
        return false;
    // A delete needs no pause after its command.
    if (!deviceTook(s_.channel, s_.clock, {commands::outputDelete(number)}, 0)) {
        tellNotDeleted(s_.prompter, list_, number);
        return false;
    }
    forgetSetting(list_, cache_, number);
    return true;
}

bool OutputSettings::switchToFreeRun()
{
    if (outputFreeRun_ ||
        !confirmed(s_.prompter, std::string(loadString(StringId::freeRunQuestion)), false))
        return false;
    // The selection is cleared and the flag set before the command, so the status read after the
    // pause chooses the row.
    list_.selection = -1;
    list_.deleteEnabled = false;
    outputFreeRun_ = true;
    s_.channel.sendCommand(std::string(loadString(StringId::freeRunCommand)));
    s_.clock.sleepMs(afterModeChangeMs);
    s_.status.queryOutputStatus();
    return true;
}

OutputSettings::AutosyncOutcome OutputSettings::switchToAutosync()
{
    if (!outputFreeRun_ ||
        !confirmed(s_.prompter, std::string(loadString(StringId::autosyncQuestion)), false))
        return AutosyncOutcome::declined;
    list_.selection = -1;
    list_.deleteEnabled = false;
    s_.channel.sendCommand(std::string(loadString(StringId::autosyncCommand)));
    // Until a lock is found, the free-run command stays as the give-up command, which an end of
    // the panel sends.
    std::string& giveUpCommand = s_.channel.app().giveUpCommand;
    giveUpCommand = loadString(StringId::freeRunCommand);
    const std::int64_t sent = s_.clock.nowMs();
    Reply reply;
    // Always makes at least one query. The progress shows whole seconds, so 3500 ms shows 3.
    do {
        showLockWait(formatString(StringId::lockWaitProgress,
                                  static_cast<int>((s_.clock.nowMs() - sent) / 1000)));
        s_.clock.sleepMs(afterModeChangeMs);
        reply = s_.channel.sendAndCollect(StringId::hostQuery, true);
    } while (!saysLocked(reply.text) && s_.clock.nowMs() - sent < lockWaitMs);
    showLockWait({});
    if (!saysLocked(reply.text)) {
        s_.prompter.tell(std::string(loadString(StringId::noReferenceSignal)));
        // The exchange sends the free-run command and empties the give-up command in one step. The
        // free-run flag was never cleared, so it stays true.
        s_.channel.sendCommand(std::exchange(giveUpCommand, {}));
        s_.clock.sleepMs(afterModeChangeMs);
        s_.status.queryOutputStatus();
        return AutosyncOutcome::noReference;
    }
    giveUpCommand.clear();
    outputFreeRun_ = false;
    // Reads the reply that showed the lock, without querying again.
    s_.status.readOutputStatus(reply.text);
    return AutosyncOutcome::locked;
}

void OutputSettings::showLockWait(const std::string& text)
{
    // With no view set, the text is dropped.
    if (lockWait_)
        lockWait_->showProgressText(text);
}

} // namespace kivo
