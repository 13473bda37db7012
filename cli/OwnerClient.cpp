// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OwnerClient.h"

#include "cli/ActionTable.h"
#include "cli/CliArguments.h"
#include "cli/CommandLines.h"
#include "cli/StopSignal.h"
#include "sim/SimulatedQuadrix.h"

#include "core/link/SerialSettings.h"
#include "core/settings/Profile.h"
#include "core/share/OwnerSocket.h"
#include "core/share/ShareFrames.h"

#include <filesystem>
#include <ostream>

namespace kivo::cli {
namespace {

// How long the owner has to take a request: it takes one between two runs of its own.
constexpr int handOverMs = 60'000;
// How often a run waiting for the owner's reply looks for a stop signal.
constexpr int replyPollMs = 200;

// The port the run is for: --port, or the one saved in its ini file.
std::string portOf(const CliArguments& arguments)
{
    if (arguments.options.port)
        return *arguments.options.port;
    Profile profile(arguments.options.iniPath());
    return readPortName(profile);
}

// Whether another program may own `port`: a built-in device lives in each program of its own.
bool mayHaveOwner(const std::string& port)
{
    LinkOpener opener;
    sim::addSimulatedQuadrix(opener);
    return !port.empty() && !opener.isBuiltIn(port);
}

std::string ownerName(int pid) { return "kivo-cli serve (pid " + std::to_string(pid) + ")"; }

// The request for the owner; false, with the status in `status`, when send's input cannot be
// had, as a run of its own would have found.
bool makeRequest(const CliArguments& arguments, ShareRequest& request, int& status,
                 std::ostream& err)
{
    request.words = arguments.words;
    request.iniFile = std::filesystem::absolute(arguments.options.iniPath()).lexically_normal();
    if (!arguments.commandFile)
        return true;
    // The owner runs elsewhere: this run reads the file or its standard input itself.
    CommandInput input = readCommandInput(*arguments.commandFile);
    if (stopSignal() != 0) {
        status = 128 + stopSignal();
        return false;
    }
    if (!input.error.empty()) {
        err << "kivo-cli: " << input.error << '\n';
        status = exitNoReply;
        return false;
    }
    request.input = std::move(input.text);
    return true;
}

// Prints one frame of the owner's reply; the run's exit status once the reply has ended.
std::optional<int> printFrame(const Frame& frame, const std::string& name, std::ostream& out,
                              std::ostream& err)
{
    if (frame.tag == FrameTag::out || frame.tag == FrameTag::err) {
        (frame.tag == FrameTag::out ? out : err) << frame.payload << std::flush;
        return std::nullopt;
    }
    if (const std::optional<int> status = parseStatusFrame(frame.payload);
        frame.tag == FrameTag::status && status)
        return status;
    err << "kivo-cli: " << name << " answered with what is not a reply\n";
    return exitNoReply;
}

// Prints the owner's reply as it comes; returns its exit status.
int relayReply(const SocketEnd& owner, const std::string& name, std::ostream& out,
               std::ostream& err)
{
    FrameReader reader(largestReplyFrame);
    std::string bytes;
    for (;;) {
        while (const std::optional<Frame> frame = reader.next())
            if (const std::optional<int> status = printFrame(*frame, name, out, err))
                return *status;
        if (!reader.error().empty()) {
            err << "kivo-cli: " << name << " answered with " << reader.error() << '\n';
            return exitNoReply;
        }
        if (stopSignal() != 0) {
            err << "kivo-cli: stopped; " << name
                << " carries out the rest of the run (a presentation stops at its next shot)\n";
            return 128 + stopSignal();
        }
        if (owner.receive(bytes, replyPollMs) == SocketEnd::Received::end) {
            err << "kivo-cli: " << name << " ended before the run did\n";
            return exitNoReply;
        }
        reader.feed(bytes);
    }
}

} // namespace

std::optional<int> runThroughOwner(const Action& action, const CliArguments& arguments,
                                   std::ostream& out, std::ostream& err)
{
    if (action.startUp == StartUp::none || action.name == serveActionName)
        return std::nullopt;
    const std::string port = portOf(arguments);
    std::string error;
    const std::string path = mayHaveOwner(port) ? ownerSocketPath(port, error) : "";
    if (path.empty())
        return std::nullopt;
    OwnerContact contact = reachOwner(path);
    if (contact.outcome == OwnerContact::Outcome::noOwner)
        return std::nullopt;
    if (contact.outcome == OwnerContact::Outcome::refused) {
        err << "kivo-cli: " << contact.error << '\n';
        return exitUsage;
    }
    const std::string name = ownerName(contact.ownerPid);
    if (arguments.options.trace) {
        err << "kivo-cli: " << port << " is served by " << name
            << ", which traces the line: give --trace to kivo-cli serve\n";
        return exitUsage;
    }
    ShareRequest request;
    if (int status = exitDone; !makeRequest(arguments, request, status, err))
        return status;
    if (!contact.socket.sendAll(encodeRequest(request), handOverMs)) {
        err << "kivo-cli: " << name << " did not take the run\n";
        return exitNoReply;
    }
    return relayReply(contact.socket, name, out, err);
}

} // namespace kivo::cli
