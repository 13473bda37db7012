// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel/LineRejoin.h"

#include "core/app/Clock.h"
#include "core/app/PanelReset.h"
#include "core/app/ProgressSink.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/link/PanelApp.h"
#include "core/link/PortReopener.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/TrafficEcho.h"

#include <algorithm>

namespace kivo {
namespace {

// Doubling stops here: 1 s shifted this far is past the longest pause.
constexpr int lastDoubling = 5;

} // namespace

int LineRejoin::pauseBeforeTryMs(int tryNumber)
{
    const int doublings = std::clamp(tryNumber - 1, 0, lastDoubling);
    return std::min(longestPauseMs, firstPauseMs << doublings);
}

LineRejoin::LineRejoin(Seams seams, ProgressSink& statusLine) : s_(seams), statusLine_(&statusLine)
{
}

bool LineRejoin::takeLostLine()
{
    lostAt_ = timeOfDayText();
    // Not taken back, the line ends the program; the status line says when it went meanwhile.
    if (!enabled_) {
        statusLine_->showProgressText(formatString(StringId::lineLostAt, lostAt_.c_str()));
        return false;
    }
    // The far end is gone: nothing more is said to it, and the port is free until the next try.
    s_.app.closeLink();
    noteGap(formatString(StringId::lineLostAt, lostAt_.c_str()));
    // Lost again in a try's bring-up: the try says when the next one comes once it is over.
    if (trying_)
        return true;
    waiting_ = true;
    tries_ = 0;
    waitForNextTry({});
    return true;
}

int LineRejoin::watch(int watchMs)
{
    // A try's bring-up lets the front end's timers run: the try under way is the one watching.
    if (trying_)
        return watchMs;
    // The operator's reset from the Serial Port page may have opened the port meanwhile.
    if (waiting_ && s_.app.connected())
        waiting_ = false;
    if (!waiting_) {
        s_.channel.lineLostWhileIdle();
        return msUntilNextTry(watchMs);
    }
    if (s_.clock.nowMs() >= nextTryAtMs_)
        tryPort();
    return msUntilNextTry(watchMs);
}

int LineRejoin::msUntilNextTry(int watchMs) const
{
    if (!waiting_)
        return watchMs;
    const std::int64_t left = nextTryAtMs_ - s_.clock.nowMs();
    return static_cast<int>(std::clamp<std::int64_t>(left, 1, watchMs));
}

void LineRejoin::tryPort()
{
    ++tries_;
    trying_ = true;
    std::string why;
    if (!s_.port.reopenPort(why)) {
        trying_ = false;
        waitForNextTry(why);
        return;
    }
    if (!deviceAnswers()) {
        s_.app.closeLink();
        trying_ = false;
        waitForNextTry(
            formatString(StringId::silentPort, s_.app.portName.c_str(), s_.app.serial.baudRate));
        return;
    }
    const std::string rejoined = formatString(StringId::lineRejoinedAt, timeOfDayText().c_str());
    statusLine_->showProgressText(rejoined);
    noteGap(rejoined);
    // As after a reset from the Serial Port page: the echo the device had at start-up is the
    // one it gets back at exit.
    s_.reset.reset(false);
    trying_ = false;
    // Lost again during the bring-up, or the device said nothing that could be read.
    if (!s_.app.connected()) {
        waiting_ = true;
        waitForNextTry({});
        return;
    }
    waiting_ = false;
    tries_ = 0;
}

bool LineRejoin::deviceAnswers()
{
    return s_.channel.sendAndCollect(StringId::echoQuery, false).answered();
}

void LineRejoin::waitForNextTry(const std::string& why)
{
    const int pauseMs = pauseBeforeTryMs(tries_ + 1);
    nextTryAtMs_ = s_.clock.nowMs() + pauseMs;
    std::string text = formatString(StringId::rejoinWait, lostAt_.c_str(), pauseMs / 1000);
    if (!why.empty())
        text += " (" + why + ")";
    statusLine_->showProgressText(text);
}

void LineRejoin::noteGap(const std::string& text)
{
    s_.app.trace.note(text);
    s_.terminal.echo("\n" + text + "\n");
}

} // namespace kivo
