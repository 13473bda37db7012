// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/protocol/LineLossHandler.h"

#include <cstdint>
#include <string>

namespace kivo {

class Clock;
class CommandChannel;
class PanelApp;
class PanelReset;
class PortReopener;
class ProgressSink;
class TrafficEcho;

// Takes a lost line back instead of ending the program: closes it, says when it was lost, and
// tries the port again after growing pauses (1, 2, 4 ... 30 s) until the device answers; then
// the device is brought up again, so the panel carries on with what the device holds. Nothing
// here waits: a front end calls `watch` from its own timer or poll loop, and every time is
// read from the clock. Off, a lost line ends the program.
class LineRejoin final : public LineLossHandler {
public:
    static constexpr int firstPauseMs = 1000;
    static constexpr int longestPauseMs = 30'000;
    // The pause before try `tryNumber`, 1 being the first after the loss.
    static int pauseBeforeTryMs(int tryNumber);

    struct Seams {
        PanelApp& app;
        CommandChannel& channel;
        PortReopener& port;
        PanelReset& reset;
        Clock& clock;
        // The Terminal's text, which shows the gap in the traffic.
        TrafficEcho& terminal;
    };

    // `statusLine` says when the line was lost and how long until the next try.
    LineRejoin(Seams seams, ProgressSink& statusLine);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setStatusLine(ProgressSink& statusLine) { statusLine_ = &statusLine; }

    bool takeLostLine() override;

    // Looks at the idle line and, while it is lost, tries the port once its pause is over.
    // Returns how long the caller may wait before it calls again: at most `watchMs`.
    int watch(int watchMs);
    // The line is lost and waits for its next try.
    bool waiting() const { return waiting_; }
    // Tries since the line was lost.
    int tries() const { return tries_; }

private:
    void tryPort();
    // Asks a question that any Quadrix answers, without a second chance: a port that opens
    // may lead to a device that is still off.
    bool deviceAnswers();
    void waitForNextTry(const std::string& why);
    int msUntilNextTry(int watchMs) const;
    // In the Terminal and the trace, between the traffic.
    void noteGap(const std::string& text);

    Seams s_;
    ProgressSink* statusLine_;
    bool enabled_ = false;
    bool waiting_ = false;
    // A try is under way: a loss in its bring-up only closes the line again.
    bool trying_ = false;
    int tries_ = 0;
    std::int64_t nextTryAtMs_ = 0;
    std::string lostAt_;
};

} // namespace kivo
