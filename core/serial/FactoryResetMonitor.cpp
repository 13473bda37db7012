// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/serial/FactoryResetMonitor.h"

#include "core/app/Prompter.h"
#include "core/app/Text.h"
#include "core/link/PanelApp.h"
#include "core/protocol/CommandChannel.h"

#include <algorithm>

namespace kivo {

// The prompt is looked for first, so a reply holding both the prompt and the banner counts as
// `prompt` and gets its "yes".
RestartSign findRestartSign(std::string_view reply)
{
    if (contains(reply, loadString(StringId::factoryResetPromptKey)))
        return RestartSign::prompt;
    if (contains(reply, loadString(StringId::restartBannerKey)))
        return RestartSign::banner;
    return RestartSign::none;
}

FactoryResetMonitor::FactoryResetMonitor(PanelApp& app, CommandChannel& channel, Prompter& prompter)
    : app_(app), channel_(channel), prompter_(prompter)
{
}

void FactoryResetMonitor::start(std::int64_t nowMs)
{
    outcome_ = Outcome::watching;
    ticks_ = 0;
    // Beats are timed from this moment rather than from when each one ran, so slow reads do not
    // push the schedule later.
    startMs_ = nowMs;
}

int FactoryResetMonitor::msToNextBeat(std::int64_t nowMs) const
{
    // Started at 5000 with two beats done, the next beat is due at 8000: at 7500 this gives 500,
    // and at 8300 it clamps to 0.
    const std::int64_t due = startMs_ + static_cast<std::int64_t>(ticks_ + 1) * periodMs;
    return static_cast<int>(std::clamp<std::int64_t>(due - nowMs, 0, periodMs));
}

bool FactoryResetMonitor::tick()
{
    // Once the watch has ended, further beats read nothing and report no end.
    if (!watching())
        return false;
    const Reply reply = channel_.readReply();
    // A restarting device falls silent for seconds after a word or two: that is not a lost
    // link, and must not end the program before the watch does.
    app_.linkEstablished = false;
    switch (findRestartSign(reply.text)) {
    case RestartSign::prompt:
        // The device gets its "yes" before the operator is told.
        channel_.sendCommand(std::string(loadString(StringId::answerYesCommand)));
        finish(Outcome::promptAnswered, StringId::factoryResetComplete);
        return true;
    case RestartSign::banner:
        finish(Outcome::bannerSeen, StringId::factoryResetComplete);
        return true;
    case RestartSign::none:
        break;
    }
    // Only beats with no sign are counted; with `patientTicks` at 36, the 37th such beat pushes
    // `ticks_` to 37 and ends the watch.
    if (++ticks_ > patientTicks) {
        finish(Outcome::timedOut, StringId::factoryResetTimedOut);
        return true;
    }
    return false;
}

void FactoryResetMonitor::finish(Outcome outcome, StringId message)
{
    // The outcome is set before the message, so `watching()` is already false while the operator
    // reads it.
    outcome_ = outcome;
    prompter_.tell(std::string(loadString(message)));
}

} // namespace kivo
