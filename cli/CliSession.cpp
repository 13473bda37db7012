// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliSession.h"

#include "core/link/LinkOpener.h"
#include "core/link/SerialSettings.h"
#include "sim/SimulatedQuadrix.h"

#include <iostream>
#include <unistd.h>

namespace kivo::cli {
namespace {

bool traceLost = false;

// How often a run that waits for a port looks whether it is free.
constexpr int portPollMs = 100;

} // namespace

CliSession::CliSession(const CliArguments& arguments)
    : exit_(exitNoReply, [this] { prompter_.endGathering(); }),
      pages_(::isatty(STDERR_FILENO) != 0),
      session_({arguments.options.iniPath(), arguments.options.port},
               {clock_, keys_, prompter_, exit_, busy_, pages_, pages_}),
      tracePath_(arguments.options.trace), waitMs_(arguments.waitSeconds * 1000),
      reconnect_(arguments.options.reconnect), statusLog_(std::cerr)
{
    session_.app().trace.setFailureHandler([](const std::string& why) {
        std::cerr << "kivo-cli: " << why << '\n';
        traceLost = true;
    });
}

bool CliSession::traceWasLost() { return traceLost; }

bool CliSession::open()
{
    // Without its settings a run would talk at the wrong rate and lose what it stores: it
    // stops before touching the device.
    if (const std::string& error = session_.profile().loadError(); !error.empty()) {
        std::cerr << "kivo-cli: " << error << '\n';
        return false;
    }
    std::string error;
    if (tracePath_ && !session_.app().trace.start(*tracePath_, error)) {
        std::cerr << "kivo-cli: " << error << '\n';
        return false;
    }
    if (openLinkInTime(error))
        return true;
    std::cerr << "kivo-cli: " << error << '\n';
    return false;
}

bool CliSession::openLinkInTime(std::string& error)
{
    LinkOpener opener;
    sim::addSimulatedQuadrix(opener);
    const std::int64_t deadline = clock_.nowMs() + waitMs_;
    while (!session_.openLink(opener, error) && session_.app().portInUse()) {
        if (clock_.nowMs() >= deadline || stopSignal() != 0)
            return false;
        clock_.sleepMs(portPollMs);
    }
    return session_.app().connected();
}

void CliSession::startServing()
{
    serving_ = true;
    LineRejoin& rejoin = session_.rejoin();
    rejoin.setStatusLine(statusLog_);
    rejoin.setEnabled(reconnect_ || readReconnect(session_.profile()));
}

ExitStatus CliSession::bringUp()
{
    prompter_.gather();
    session_.bringUp().reset(true);
    return broughtUp();
}

ExitStatus CliSession::broughtUp()
{
    pages_.finishProgress();
    const ExitStatus status = startUpVerdict();
    prompter_.endGathering();
    return status;
}

ExitStatus CliSession::startUpVerdict()
{
    // Nothing answered on the port: the bring-up has said so and closed it.
    if (!session_.app().connected())
        return exitNoReply;
    // The bring-up has said that the device never stopped paging.
    if (session_.channel().deviceKeptPaging())
        return exitNoReply;
    if (!session_.bringUp().deviceUnderstood()) {
        prompter_.tell("the device on " + session_.app().portName +
                       " answered, but nothing it said could be read: is it a Quadrix, and set "
                       "to " +
                       std::to_string(session_.app().serial.baudRate) + " baud?");
        return exitNoReply;
    }
    return exitDone;
}

} // namespace kivo::cli
