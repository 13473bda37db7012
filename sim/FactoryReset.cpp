// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/FactoryReset.h"

#include "sim/ReplyFormats.h"
#include "sim/TextFormat.h"

#include <algorithm>
#include <utility>

namespace kivo::sim {

namespace {

// Case and surrounding blanks are ignored, so " YES " counts. Anything else, empty included,
// counts as no.
bool isYes(std::string_view answer)
{
    const std::string word = lowerCase(trimmed(answer));
    return word == "y" || word == "yes";
}

} // namespace

FactoryReset::FactoryReset(DeviceState& state, FactoryReply reply, ReferenceSignal::Clock nowMs)
    : state_(state), reply_(reply), nowMs_(std::move(nowMs))
{
}

void FactoryReset::addTo(CommandTable& table)
{
    // The handler only moves to confirming. From then on, line() answers the next line in place of
    // the command table.
    table.add("restorefactorydefaults", "restorefactorydefaults",
              "erase all user settings (asks yes/no)", [this](const CommandArgs&) {
                  phase_ = Phase::confirming;
                  return std::string(replies::factoryQuestion);
              });
}

std::string FactoryReset::line(std::string_view line)
{
    switch (phase_) {
    case Phase::confirming:
        return confirm(line);
    case Phase::askingRestart:
        phase_ = Phase::idle;
        // Any answer ends the sequence, but only yes prints the banner. Other answers print
        // nothing.
        return isYes(line) ? restart() : std::string();
    case Phase::restoring:
    case Phase::idle:
        break;
    }
    // Busy restoring: what arrives is not read.
    return {};
}

std::string FactoryReset::confirm(std::string_view answer)
{
    if (!isYes(answer)) {
        phase_ = Phase::idle;
        return formatLine("%s", replies::factoryCancelled);
    }
    phase_ = Phase::restoring;
    // The deadline is read from the injected clock, so a restore ends 5000 ms later by that clock.
    restoredAtMs_ = nowMs_() + restoreMs;
    return formatLine("%s", replies::factoryRestoring);
}

std::string FactoryReset::finishIfDue()
{
    // This is meant to be polled. Before the deadline, or outside a restore, it changes nothing
    // and prints nothing.
    if (phase_ != Phase::restoring || nowMs_() < restoredAtMs_)
        return {};
    // The state is replaced in place through the reference, keeping the current window count.
    state_ = DeviceState::factoryDefaults(state_.windowCount());
    switch (reply_) {
    case FactoryReply::prompt:
        phase_ = Phase::askingRestart;
        return std::string(replies::factoryRestartQuestion);
    case FactoryReply::banner:
        phase_ = Phase::idle;
        return restart();
    case FactoryReply::none:
        break;
    }
    phase_ = Phase::idle;
    return {};
}

std::optional<std::int64_t> FactoryReset::msUntilDue() const
{
    if (phase_ != Phase::restoring)
        return std::nullopt;
    // The result is clamped at 0, so an overdue restore reports 0 rather than a negative wait.
    return std::max<std::int64_t>(0, restoredAtMs_ - nowMs_());
}

std::string FactoryReset::restart() { return formatLine("%s", replies::banner); }

} // namespace kivo::sim
