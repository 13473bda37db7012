// SPDX-License-Identifier: GPL-3.0-or-later
// quadrix-sim: serves the simulated Quadrix on a pseudo-terminal or on a TCP port until
// SIGINT or SIGTERM.

#include "core/app/Version.h"

#include "sim/CommandLog.h"
#include "sim/DeviceServer.h"
#include "sim/PseudoTerminal.h"
#include "sim/QuadrixDevice.h"
#include "sim/ServerOptions.h"
#include "sim/TcpListener.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <poll.h>
#include <span>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using kivo::sim::DeviceServer;

// Exit status for words the program cannot use: bad options, a replies file that does not load, or
// a log file that does not open.
constexpr int usageError = 2;
// Exit status once serving has been tried and failed, for example a terminal or listener that
// cannot be opened, a signal descriptor that cannot be made, or a failed poll.
constexpr int runError = 1;

// Prints one prefixed line on stderr and hands back status, so callers can write "return
// fail(...)"; a status of 0 still prints the message.
int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "quadrix-sim: %s\n", message.c_str());
    return status;
}

// Reports an overrun without ending anything; the caller decides whether to go on serving.
void reportOverrun(const char* what)
{
    std::fprintf(stderr, "quadrix-sim: %s (more than %zu bytes waiting)\n", what,
                 DeviceServer::maxBacklog);
}

// SIGINT and SIGTERM arrive as a readable descriptor, so poll() sees them.
int stopDescriptor()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals must be blocked before signalfd can see them: otherwise their default action
    // ends the process at once, and the descriptor never becomes readable.
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

// False when a signal came first.
bool waitForClient(int listenerFd, int stopFd)
{
    std::array<pollfd, 2> fds{{{listenerFd, POLLIN, 0}, {stopFd, POLLIN, 0}}};
    // A timeout of -1 waits with no limit; an interrupted poll is retried, and any other poll
    // error counts as a stop.
    while (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A signal wins even when a client is also waiting, so a stop is never delayed by one more
    // connection.
    return fds[1].revents == 0;
}

int servePty(DeviceServer& server, const std::string& path, int baud, int stopFd)
{
    std::string error;
    const std::unique_ptr<kivo::sim::PseudoTerminal> pty =
        kivo::sim::PseudoTerminal::open(path, baud, error);
    if (!pty)
        return fail(error, runError);
    server.watchLineSpeed([&pty] { return pty->clientSpeed(); });
    // stdout is flushed so a process reading it through a pipe gets the slave path before any
    // client connects.
    std::printf("quadrix-sim: serving on %s (%s)\n", path.c_str(), pty->slavePath().c_str());
    std::fflush(stdout);
    // The terminal cannot be hung up on: unread answers past the bound are thrown away, as a
    // serial line loses what nobody listens to, and serving goes on.
    DeviceServer::End end;
    // An overrun only drops what was queued, so serve is called again on the same master
    // descriptor.
    while ((end = server.serve(pty->masterFd(), stopFd)) == DeviceServer::End::overrun)
        reportOverrun("dropped the unread answers on the terminal");
    // The device vanishing on request is a planned end, so the exit status is 0.
    if (end == DeviceServer::End::gone)
        return fail("the device vanished, as asked", 0);
    return end == DeviceServer::End::stopped ? 0 : fail("the terminal failed", runError);
}

int serveTcp(DeviceServer& server, int port, int stopFd)
{
    std::string error;
    const std::unique_ptr<kivo::sim::TcpListener> listener =
        kivo::sim::TcpListener::open(port, error);
    if (!listener)
        return fail(error, runError);
    std::printf("quadrix-sim: serving on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    // One client at a time; the device and its state stay between clients.
    while (waitForClient(listener->fd(), stopFd)) {
        // A failed accept is skipped and the loop goes back to waiting.
        const int client = listener->accept();
        if (client < 0)
            continue;
        const DeviceServer::End end = server.serve(client, stopFd);
        // The client is closed before its end is judged, so every branch below has already
        // released it.
        close(client);
        // Serving carries on after an overrun; any end not handled below also goes back to waiting
        // for the next client.
        if (end == DeviceServer::End::overrun)
            reportOverrun("dropped a client that did not read its answers");
        if (end == DeviceServer::End::stopped)
            return 0;
        if (end == DeviceServer::End::gone)
            return fail("the device vanished, as asked", 0);
        if (end == DeviceServer::End::failed)
            return fail("poll failed", runError);
    }
    // Reached when waitForClient reports a signal or a poll error.
    return 0;
}

std::optional<kivo::sim::QuadrixOptions> deviceOptions(const kivo::sim::ServerOptions& options,
                                                       std::string& error)
{
    kivo::sim::QuadrixOptions device;
    device.windowCount = options.windows;
    device.pageLines = options.pageLines;
    device.silentAfter = options.silentAfter;
    device.endlessPagingAfter = options.endlessPagingAfter;
    device.reference.lockAfterMs = options.autosyncMs;
    device.factoryReply = options.factoryReply;
    device.misbehaviour = options.misbehaviour;
    device.misbehaveFrom = options.misbehaveFrom;
    // A baud of 0 means the option was not given, so the device keeps its own default; main passes
    // the same test to DeviceServer.
    if (options.baud != 0)
        device.baud = options.baud;
    // An empty path means no fixed replies; a load failure leaves its message in error for main to
    // print.
    if (!options.repliesPath.empty()) {
        std::optional<kivo::sim::FixedReplies> replies =
            kivo::sim::FixedReplies::load(options.repliesPath, error);
        if (!replies)
            return std::nullopt;
        device.fixedReplies = std::move(*replies);
    }
    return device;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    // Skips argv[0], so args holds only the words after the program name.
    const std::span<const char* const> args(const_cast<const char* const*>(argv) + 1,
                                            static_cast<std::size_t>(argc - 1));
    const std::optional<kivo::sim::ServerOptions> options =
        kivo::sim::ServerOptions::parse(args, error);
    if (!options)
        return fail(error, usageError);
    // --help is checked before --version, so a command line with both prints the usage.
    if (options->help) {
        std::fputs(kivo::sim::ServerOptions::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(kivo::versionLine("quadrix-sim").c_str(), stdout);
        return 0;
    }
    std::optional<kivo::sim::QuadrixOptions> device = deviceOptions(*options, error);
    if (!device)
        return fail(error, usageError);
    std::unique_ptr<kivo::sim::CommandLog> log;
    // An empty log path means no log; an open failure is treated as a usage error, before any
    // device exists.
    if (!options->logPath.empty() && !(log = kivo::sim::CommandLog::open(options->logPath, error)))
        return fail(error, usageError);

    kivo::sim::QuadrixDevice quadrix(std::move(*device));
    if (log)
        quadrix.setCommandObserver([&log](std::string_view bytes) { log->record(bytes); });
    // With SIGPIPE ignored, writing to a TCP client that has closed fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    const int stopFd = stopDescriptor();
    if (stopFd < 0)
        return fail("cannot watch for signals", runError);
    DeviceServer server(quadrix, options->baud != 0, std::chrono::milliseconds(options->latencyMs));
    return options->ptyPath.empty()
               ? serveTcp(server, options->tcpPort, stopFd)
               : servePty(server, options->ptyPath, quadrix.state().baud, stopFd);
}
