// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ServeAction.h"

#include "cli/ActionTable.h"
#include "cli/CliArguments.h"
#include "cli/CliSession.h"
#include "cli/StopSignal.h"

#include "core/link/RuntimeFolder.h"
#include "core/share/OwnerSocket.h"
#include "core/share/ShareFrames.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <poll.h>
#include <streambuf>

namespace kivo::cli {
namespace {

// How often the idle line is looked at.
constexpr int lineWatchMs = 1000;
// A program has this long to hand its run over whole: the line waits for nobody.
constexpr int handOverMs = 5000;
// A program that reads nothing of its reply for this long is left to itself.
constexpr int replyMs = 10'000;
// The most one request may hold: every word, the ini file's name and send's input.
constexpr std::size_t largestRequest = 16 * 1024 * 1024;

// What a run prints, sent to the program that handed it over as it is written: what was said
// reaches that program even when the line is lost in the middle of the run and the owner ends.
// Once the program has gone, what is left of the run is carried out unheard.
class FrameWriter final : public std::streambuf {
public:
    FrameWriter(const SocketEnd& client, FrameTag tag) : client_(client), tag_(tag) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override
    {
        send({text, static_cast<std::size_t>(size)});
        return size;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char character = traits_type::to_char_type(c);
            send({&character, 1});
        }
        return traits_type::not_eof(c);
    }

private:
    void send(std::string_view text)
    {
        if (heard_)
            heard_ = client_.sendAll(encodeFrame(tag_, text), replyMs);
    }

    const SocketEnd& client_;
    FrameTag tag_;
    bool heard_ = true;
};

// Hands the frames read so far to `assembler`; false, with `why`, when they make no request.
bool takeFrames(FrameReader& reader, RequestAssembler& assembler, std::string& why)
{
    while (std::optional<Frame> frame = reader.next())
        if (!assembler.take(std::move(*frame))) {
            why = assembler.error();
            return false;
        }
    why = reader.error();
    return why.empty();
}

// Waits until `deadline` for more of a request, counting its bytes in `total`; false, with
// `why`, when no more may come. A program that only looked for the owner and went without a
// word leaves `why` empty: it has nothing to report.
bool receiveMore(const SocketEnd& client, std::chrono::steady_clock::time_point deadline,
                 std::string& bytes, std::size_t& total, std::string& why)
{
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0)
        why = "a request that did not come whole in time";
    else if (client.receive(bytes, static_cast<int>(left)) == SocketEnd::Received::end)
        why = total == 0 ? "" : "a request cut short";
    else if ((total += bytes.size()) <= largestRequest)
        return true;
    else
        why = "a request of more than " + std::to_string(largestRequest) + " bytes";
    return false;
}

// Reads one whole request from `client`; false, with `why`, for anything else.
bool readRequest(const SocketEnd& client, ShareRequest& request, std::string& why)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(handOverMs);
    FrameReader reader(largestRequestFrame);
    RequestAssembler assembler;
    std::size_t total = 0;
    while (takeFrames(reader, assembler, why) && !assembler.whole()) {
        std::string bytes;
        if (!receiveMore(client, deadline, bytes, total, why))
            return false;
        reader.feed(bytes);
    }
    if (!why.empty())
        return false;
    if (reader.partial()) {
        why = "more after the end of the request";
        return false;
    }
    request = std::move(assembler.request());
    return true;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// Why the owner does not carry out the run it was handed; empty when it does.
std::string refusalOf(CliSession& session, const ParsedArguments& parsed,
                      const ShareRequest& request)
{
    if (!parsed.error.empty())
        return parsed.error;
    const CliArguments& arguments = parsed.arguments;
    const Action* action = findAction(arguments.action);
    if (!action || action->startUp == StartUp::none || action->name == serveActionName ||
        arguments.options.help || arguments.options.version)
        return "the owner of a line carries out only actions on its device";
    if (arguments.options.trace)
        return "the owner of the line keeps its own trace: give --trace to kivo-cli serve";
    const std::string& port = session.panel().app().portName;
    if (arguments.options.port &&
        canonicalPortName(*arguments.options.port) != canonicalPortName(port))
        return "this owner serves " + port + ", not " + *arguments.options.port;
    const std::filesystem::path& ini = session.panel().profile().path();
    if (!sameFile(request.iniFile, ini))
        return port + " is served with the ini file " + ini.string() + ", not " + request.iniFile;
    return {};
}

// Carries out a run handed over by `requester`, as that run would have been carried out alone,
// on the session that owns the line: its start-up is the one the owner made.
int runRequest(CliSession& session, const SocketEnd& requester, ShareRequest& request,
               std::ostream& out, std::ostream& err)
{
    ParsedArguments parsed = parseArguments(request.words);
    if (const std::string refusal = refusalOf(session, parsed, request); !refusal.empty()) {
        err << "kivo-cli: " << refusal << '\n';
        return exitUsage;
    }
    // The device is out of reach for now, as with a port another program holds.
    if (session.panel().rejoin().waiting()) {
        err << "kivo-cli: the line to " << session.panel().app().portName
            << " is lost; its owner is trying it again\n";
        return exitNoReply;
    }
    parsed.arguments.commandInput = std::move(request.input);
    session.prompter().startRun(err);
    setRunRequester(requester.fd());
    ActionContext context{parsed.arguments, &session, out, err};
    const int status = findAction(parsed.arguments.action)->run(context);
    setRunRequester(-1);
    session.prompter().startRun(std::cerr);
    return status;
}

void serveClient(CliSession& session, const SocketEnd& client, std::ostream& log)
{
    if (!client.open())
        return;
    ShareRequest request;
    if (std::string why; !readRequest(client, request, why)) {
        if (!why.empty())
            log << "kivo-cli: a run handed over was not taken: " << why << '\n';
        return;
    }
    FrameWriter outFrames(client, FrameTag::out);
    FrameWriter errFrames(client, FrameTag::err);
    std::ostream out(&outFrames);
    std::ostream err(&errFrames);
    const int status = runRequest(session, client, request, out, err);
    client.sendAll(encodeFrame(FrameTag::status, std::to_string(status)), replyMs);
}

} // namespace

int serveLine(CliSession& session, std::ostream& out, std::ostream& err)
{
    const std::string& port = session.panel().app().portName;
    std::string error;
    const std::string path = ownerSocketPath(port, error);
    OwnerListener listener(path, error);
    if (path.empty() || !listener.open()) {
        err << "kivo-cli: " << error << '\n';
        return exitUsage;
    }
    // A line lost for good ends the process from inside a run: the socket goes with it, so
    // nothing is left that looks like an owner.
    session.setCleanup([&listener] { listener.close(); });
    session.startServing();
    out << "serving " << port << " at " << path << std::endl;
    // While a lost line waits for its next try, the wait may be shorter than the watch's.
    int watchMs = lineWatchMs;
    while (stopSignal() == 0) {
        pollfd watched{listener.fd(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, watchMs);
        if (ready > 0)
            serveClient(session, listener.acceptClient(), err);
        else if (ready == 0)
            watchMs = session.panel().rejoin().watch(lineWatchMs);
    }
    session.setCleanup({});
    return 128 + stopSignal();
}

} // namespace kivo::cli
