// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsoleActions.h"

#include "cli/ActionTable.h"
#include "cli/CliSession.h"
#include "cli/CommandLines.h"
#include "cli/ConsoleReply.h"
#include "cli/StatusReport.h"
#include "cli/StopSignal.h"

#include "core/link/SerialLink.h"

#include <algorithm>
#include <ostream>

namespace kivo::cli {

namespace {

constexpr std::string_view fileOption = "--file";

// Reads send's options, --raw and --file FILE (or --file=FILE), up to its first command;
// returns the index of that command, and an error line when an option cannot be used.
std::size_t readSendOptions(const std::vector<std::string>& operands, CliArguments& arguments,
                            std::string& error)
{
    std::size_t i = 0;
    for (; i < operands.size() && error.empty(); ++i) {
        const std::string& word = operands[i];
        if (word == "--raw") {
            arguments.raw = true;
            continue;
        }
        const bool joined = word.starts_with(std::string(fileOption) + "=");
        if (word != fileOption && !joined)
            break;
        std::string path = joined ? word.substr(fileOption.size() + 1)
                                  : (i + 1 < operands.size() ? operands[++i] : "");
        if (path.empty())
            error = "--file needs a file name, or - for standard input";
        else if (arguments.commandFile)
            error = "send takes one --file";
        arguments.commandFile = std::move(path);
    }
    return i;
}

// The commands from the command line, or the one word "-" for standard input.
std::string readCommandWords(std::vector<std::string> words, CliArguments& arguments)
{
    if (words == std::vector<std::string>{"-"} && !arguments.commandFile) {
        arguments.commandFile = "-";
        words.clear();
    }
    if (arguments.commandFile && !words.empty())
        return "send takes its commands from the command line or from " +
               commandSourceName(*arguments.commandFile) + ", not both";
    if (std::find(words.begin(), words.end(), "-") != words.end())
        return "send - reads its commands from standard input and takes no other command";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].find_first_not_of(" \t") == std::string::npos)
            return "send got an empty command: give the command text, for example \"wsr 3\"";
        if (const std::string fault = commandFault(words[i]); !fault.empty())
            return "send's command " + std::to_string(i + 1) + " " + fault;
    }
    if (words.empty() && !arguments.commandFile)
        return "send needs at least one command, for example: kivo-cli send \"wsr 3\"";
    arguments.commands = std::move(words);
    return {};
}

// The commands a run of send is to send. Returns exitDone, or the status to end with when they
// cannot be had and the message has been printed.
int commandsToSend(const CliArguments& arguments, std::vector<std::string>& commands,
                   std::ostream& err)
{
    if (!arguments.commandFile) {
        commands = arguments.commands;
        return exitDone;
    }
    const std::string& path = *arguments.commandFile;
    // A run handed to the owner of the line has read its input already.
    const CommandInput input =
        arguments.commandInput ? CommandInput{*arguments.commandInput, {}} : readCommandInput(path);
    if (stopSignal() != 0)
        return 128 + stopSignal();
    if (!input.error.empty()) {
        err << "kivo-cli: " << input.error << '\n';
        return exitNoReply;
    }
    CommandLines lines = parseCommandLines(input.text, commandSourceName(path));
    if (!lines.error.empty()) {
        err << "kivo-cli: " << lines.error << '\n';
        return exitUsage;
    }
    commands = std::move(lines.commands);
    return exitDone;
}

} // namespace

std::string parseSendOperands(const std::vector<std::string>& operands, CliArguments& arguments)
{
    // Options count only before the first command: after it, each is a command like any word.
    std::string error;
    const std::size_t first = readSendOptions(operands, arguments, error);
    if (!error.empty())
        return error;
    return readCommandWords({operands.begin() + static_cast<std::ptrdiff_t>(first), operands.end()},
                            arguments);
}

int sendCommands(CliSession& session, const CliArguments& arguments, std::ostream& out,
                 std::ostream& err)
{
    // The commands are all read and checked before the port is opened: a file that cannot be
    // read, or a line that cannot be sent, sends nothing.
    std::vector<std::string> commands;
    if (const int status = commandsToSend(arguments, commands, err); status != exitDone)
        return status;
    if (const ExitStatus status = startPanel(session, StartUp::port); status != exitDone)
        return status;
    PanelSession& panel = session.panel();
    // Not a bring-up: the panel is idle while it sends what it is told.
    panel.app().idle = true;
    int status = exitDone;
    for (const std::string& command : commands) {
        const Reply reply = panel.channel().sendTextAndCollect(command, true);
        if (!reply.answered()) {
            err << "kivo-cli: the Quadrix did not answer \"" << command << "\"\n";
            status = exitNoReply;
            continue;
        }
        const std::string shown =
            arguments.raw ? forConsole(reply.text) : answerOnly(reply.text, command);
        out << shown;
        if (!shown.empty() && !shown.ends_with('\n'))
            out << '\n';
        // Every reply is printed; a refusal, or an answer cut short or lost in noise before the
        // device's prompt, fails the run for a script.
        if (isRefusal(reply.text)) {
            err << "kivo-cli: the Quadrix refused \"" << command << "\"\n";
            status = exitNoReply;
        } else if (reply.end != Reply::End::prompt) {
            err << "kivo-cli: the Quadrix's answer to \"" << command
                << "\" did not end with its prompt\n";
            status = exitNoReply;
        }
    }
    return status;
}

int reportStatus(CliSession& session, const CliArguments& arguments, std::ostream& out)
{
    // Start values are never reported as the device's: the bring-up has named the queries.
    if (!session.panel().bringUp().unreadQueries().empty())
        return exitNoReply;
    const PanelState& state = session.panel().state();
    out << (arguments.json ? formatStatusJson(state) : formatStatusText(state));
    return exitDone;
}

int listPorts(std::ostream& out)
{
    for (const std::string& port : SerialLink::listPorts())
        out << port << '\n';
    return exitDone;
}

} // namespace kivo::cli
