// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SerialAction.h"

#include "cli/CliSession.h"
#include "cli/Json.h"
#include "cli/Operands.h"

#include "core/link/SerialSettings.h"
#include "core/serial/SerialPortModel.h"

#include <optional>
#include <ostream>

namespace kivo::cli {
namespace {

// Takes one operand. A non-number, a value outside 1..115200, or one that isButtonRate rejects all
// get the same message: the rate list followed by the quoted operand.
std::string parseBaud(const std::vector<std::string>& operands, SerialRequest& request)
{
    constexpr const char* rates = "baud takes one of 1200, 2400, 4800, 9600, 19200, 38400, "
                                  "57600 or 115200";
    if (operands.size() != 1)
        return rates;
    int rate = 0;
    // readWholeNumber's own message is dropped in favour of the list of rates.
    if (!readWholeNumber(operands.front(), "the rate", 1, 115200, rate).empty() ||
        !isButtonRate(rate))
        return std::string(rates) + ", not " + quoted(operands.front());
    request.baud = rate;
    return {};
}

std::string parseFactoryReset(const std::vector<std::string>& operands, SerialRequest& request)
{
    if (operands.empty())
        return "factory-reset erases every user setting of the Quadrix: give --yes to do it";
    // quoted names the last operand, so "--yes extra" names "extra".
    if (operands.size() != 1 || operands.front() != "--yes")
        return "factory-reset takes only --yes, not " + quoted(operands.back());
    request.confirmed = true;
    return {};
}

std::string takeNoOperands(const std::string& action, const std::vector<std::string>& operands)
{
    return operands.empty() ? std::string()
                            : action + " takes no operands, not " + quoted(operands.front());
}

std::string parseFrontPanel(const std::vector<std::string>& operands, SerialRequest& request)
{
    if (operands.size() != 1 || (operands.front() != "lock" && operands.front() != "unlock"))
        return "frontpanel takes lock or unlock";
    request.lockFrontPanel = operands.front() == "lock";
    return {};
}

// The Quadrix's rate after a change, as a line or as JSON under the name status gives it.
std::string baudReport(int rate, int before, bool json)
{
    if (json)
        return jsonLine({{"deviceBaud", rate}, {"previousBaud", before}});
    return "the Quadrix runs at " + std::to_string(rate) + " baud " +
           (rate == before ? std::string("already") : "(was " + std::to_string(before) + ")") +
           '\n';
}

int changeBaud(CliSession& session, SerialPortModel& page, int rate, bool json, std::ostream& out)
{
    // Read before the change, since deviceBaudRate gives the new rate once the line has
    // reconnected.
    const int before = page.deviceBaudRate();
    switch (page.changeDeviceBaud(rate)) {
    case DeviceBaudChange::sameRate:
        // Passing rate as before makes the text say "already".
        out << baudReport(rate, rate, json);
        return exitDone;
    case DeviceBaudChange::notOffered:
    // These return the usage status without printing anything here.
    case DeviceBaudChange::declined:
        return exitUsage;
    case DeviceBaudChange::notReconnected:
        session.prompter().tell("the port did not open again at " + std::to_string(rate) + " baud");
        return exitNoReply;
    case DeviceBaudChange::refused:
    case DeviceBaudChange::notFollowed:
    case DeviceBaudChange::rateNotSaved:
        // The page has said why.
        return exitNoReply;
    case DeviceBaudChange::reconnected:
        break;
    }
    // After reconnecting, the panel must be brought up again. If that fails, its status is
    // returned and nothing is printed to `out`.
    if (const ExitStatus status = session.broughtUp(); status != exitDone)
        return status;
    // Reports the page's rate after the change rather than the requested one.
    out << baudReport(page.deviceBaudRate(), before, json);
    return exitDone;
}

int restoreFactoryDefaults(CliSession& session, SerialPortModel& page, bool json, std::ostream& out)
{
    // The question counts as answered yes: only the device can have refused.
    if (page.restoreFactoryDefaults() != FactoryRestore::started)
        return exitNoReply;
    // The outcome tells how the restart was seen: a question that was answered, or the device's
    // banner.
    const FactoryResetMonitor::Outcome outcome = page.waitForFactoryReset();
    switch (outcome) {
    case FactoryResetMonitor::Outcome::promptAnswered:
        out << (json ? jsonLine({{"factoryDefaultsRestored", true}, {"restartSeen", "question"}})
                     : "factory defaults restored: the Quadrix asked to restart and was "
                       "answered y\n");
        break;
    case FactoryResetMonitor::Outcome::bannerSeen:
        out << (json ? jsonLine({{"factoryDefaultsRestored", true}, {"restartSeen", "banner"}})
                     : "factory defaults restored: the Quadrix restarted\n");
        break;
    default:
        // The monitor has told why; the panel has still been reset at the factory rate.
        session.broughtUp();
        return exitNoReply;
    }
    // On success, the run's status is that of bringing the panel up again after the restart.
    return session.broughtUp();
}

} // namespace

int findRate(CliSession& session, bool json, std::ostream& out)
{
    SerialPortModel& page = session.panel().serialPort();
    // Gathering starts before the search so that what the page reports during it is collected; on
    // failure it is ended below, before returning.
    session.prompter().gather();
    const std::optional<int> rate = page.findRate();
    if (!rate) {
        // Without a port that opens, the page holds why; otherwise it has said so itself.
        if (const std::string problem = page.portProblem(); !problem.empty())
            session.prompter().tell(problem);
        session.prompter().endGathering();
        return exitNoReply;
    }
    // The rate is printed only once the panel has been brought up at it.
    if (const ExitStatus status = session.broughtUp(); status != exitDone)
        return status;
    if (json)
        out << jsonLine({{"port", page.portName()}, {"deviceBaud", *rate}});
    else
        out << "the Quadrix answers on " << page.portName() << " at " << *rate << " baud\n";
    return exitDone;
}

// Any action other than baud, factory-reset or find-rate is read as frontpanel.
std::string parseSerialRequest(const std::string& action, const std::vector<std::string>& operands,
                               SerialRequest& request)
{
    if (action == "baud")
        return parseBaud(operands, request);
    if (action == "factory-reset")
        return parseFactoryReset(operands, request);
    if (action == "find-rate")
        return takeNoOperands(action, operands);
    return parseFrontPanel(operands, request);
}

int runSerialAction(CliSession& session, const std::string& action, const SerialRequest& request,
                    bool json, std::ostream& out)
{
    // Runs before any page operation so that questions the page asks are answered yes.
    session.prompter().confirmQuestions();
    SerialPortModel& page = session.panel().serialPort();
    if (action == "baud" || action == "factory-reset") {
        // Both end by coming up on the line again, which can fail after the action did.
        session.prompter().gather();
        const int status = action == "baud" ? changeBaud(session, page, request.baud, json, out)
                                            : restoreFactoryDefaults(session, page, json, out);
        session.prompter().endGathering();
        return status;
    }
    // A false result gives exitNoReply and no output.
    if (!page.setFrontPanelLocked(request.lockFrontPanel))
        return exitNoReply;
    if (json)
        out << jsonLine({{"frontPanelLocked", request.lockFrontPanel}});
    else
        out << "front panel " << (request.lockFrontPanel ? "locked" : "unlocked") << '\n';
    return exitDone;
}

} // namespace kivo::cli
