// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/SimulatedQuadrix.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace kivo::test {

// Each line keeps what follows its first space, so "T echo off\n" gives "echo off\n"; a line with
// no space is kept whole, since npos + 1 wraps to 0.
std::vector<std::string> loggedCommands(const std::string& log)
{
    std::vector<std::string> commands;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        commands.push_back(line.substr(line.find(' ') + 1));
    return commands;
}

std::unique_ptr<ChildProcess> startSimOnPty(const std::string& link, const std::string& log,
                                            std::vector<std::string> options)
{
    // The caller's options come first and the link and log last.
    options.insert(options.end(), {"--pty", link, "--log", log});
    auto sim = std::make_unique<ChildProcess>(QUADRIX_SIM_PATH, options);
    // Blocks until the simulator has made the link, so a run started next finds the port there.
    waitForPath(link);
    return sim;
}

int freeTcpPort()
{
    // Binding to port 0 on the loopback address lets the kernel pick a free port, which
    // getsockname reads back into address.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    // The port is stored in network byte order and turned back to host order here.
    return ntohs(address.sin_port);
}

std::unique_ptr<ChildProcess> startSimOnTcp(int port, const std::string& out,
                                            const std::string& log)
{
    // What an earlier run said must not pass for this one listening.
    std::filesystem::remove(out);
    // The simulator's standard output goes to out, which the check below reads.
    auto sim = std::make_unique<ChildProcess>(
        QUADRIX_SIM_PATH, std::vector<std::string>{"--tcp", std::to_string(port), "--log", log},
        out);
    // The file is opened anew on each check, so a line written since the last one is seen; only a
    // first line saying it serves counts.
    const auto listening = [&] {
        std::ifstream said(out);
        std::string line;
        return std::getline(said, line) && line.starts_with("quadrix-sim: serving on");
    };
    waitUntil(listening);
    return sim;
}

std::string presentationIni(const std::string& name, const std::vector<int>& msecs,
                            const std::vector<int>& windows)
{
    // Shot k takes rects[k % 3], so a fourth shot reuses the first rectangle; windows must have at
    // least as many entries as msecs.
    const std::vector<std::string> rects{"11 19 188 144", "100 100 300 250", "50 50 200 200"};
    // For "Show", {300, 300} and {1, 3} this gives shots=2 with "s1=300 Shot 1~ 1 11 19 188 144"
    // and "s2=300 Shot 2~ 3 100 100 300 250".
    std::string ini =
        "[PE]\nloop=0\n[P1INFO]\nname=" + name + "\nshots=" + std::to_string(msecs.size()) + "\n";
    for (std::size_t k = 0; k < msecs.size(); ++k)
        ini += "s" + std::to_string(k + 1) + "=" + std::to_string(msecs[k]) + " Shot " +
               std::to_string(k + 1) + "~ " + std::to_string(windows[k]) + " " + rects[k % 3] +
               "\n";
    return ini;
}

} // namespace kivo::test
