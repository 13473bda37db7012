// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliArguments.h"
#include "cli/ConsolePrompter.h"
#include "cli/HeadlessPages.h"
#include "cli/HeadlessSeams.h"
#include "cli/LoggedStatusLine.h"
#include "cli/StopSignal.h"

#include "core/app/SteadyClock.h"
#include "core/panel/PanelSession.h"

namespace kivo::cli {

// Exit statuses of kivo-cli.
enum ExitStatus { exitDone = 0, exitNoReply = 1, exitUsage = 2 };

// One headless panel over the port the arguments name: no keys are ever held, messages go to
// stderr, progress to stderr when that is a terminal, a lost link ends the run with status 1
// and a stop signal with 128 + its number, each after the orderly shutdown.
class CliSession {
public:
    explicit CliSession(const CliArguments& arguments);

    // Checks that the ini file was read, starts the trace the arguments ask for and opens the
    // link, waiting as long as the arguments allow for a port another program holds; on
    // failure prints one line on stderr and returns false.
    bool open();
    // From now on the session owns the line for the runs other programs hand over: the port is
    // open and the device up, and a run's start-up is the one already made. A lost line is
    // tried again when --reconnect or the ini file asks for it, and said on stderr.
    void startServing();
    // What to undo should the session end the process (a lost line) before the run returns;
    // empty to undo nothing.
    void setCleanup(std::function<void()> cleanup) { exit_.setCleanup(std::move(cleanup)); }
    bool serving() const { return serving_; }
    // Walks the device through the start-up queries, as the panel does at start, and prints
    // what went wrong on them as one line. Returns
    // exitDone when the device answered and was understood; otherwise the bring-up or this
    // has said why on stderr, and the status to end with.
    ExitStatus bringUp();
    // Whether the last bring-up, the one of a reset from the Serial Port page too, found the
    // device and understood it; says why on stderr when it did not. What the run was told
    // since the prompter began gathering is printed here, on one line.
    ExitStatus broughtUp();

    // Whether a trace asked for could not be written to the end: the run then has not done
    // all it was asked, and does not end with exitDone.
    static bool traceWasLost();

    PanelSession& panel() { return session_; }
    ConsolePrompter& prompter() { return prompter_; }

private:
    ExitStatus startUpVerdict();
    bool openLinkInTime(std::string& error);

    SteadyClock clock_;
    NoKeysHeld keys_;
    ConsolePrompter prompter_;
    ExitAfterShutdown exit_;
    AbortOnStopSignal busy_;
    HeadlessPages pages_;
    PanelSession session_;
    std::optional<std::string> tracePath_;
    int waitMs_;
    bool serving_ = false;
    bool reconnect_;
    LoggedStatusLine statusLog_;
};

} // namespace kivo::cli
