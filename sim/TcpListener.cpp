// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/TcpListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kivo::sim {

std::unique_ptr<TcpListener> TcpListener::open(int port, std::string& error)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot create a socket: ") + std::strerror(errno);
        return nullptr;
    }
    const int yes = 1;
    // SO_REUSEADDR lets a restarted simulator bind the port again while earlier connections still
    // linger; its result is not checked.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Only the loopback address is bound, so only clients on this machine can connect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // errno comes from whichever of bind or listen failed, and the socket is closed before nullptr
    // is returned. The backlog of 1 keeps the pending queue minimal.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 1) != 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TcpListener>(new TcpListener(fd));
}

TcpListener::TcpListener(int fd) : fd_(fd) {}

TcpListener::~TcpListener() { ::close(fd_); }

int TcpListener::accept() const
{
    // The client socket is made non-blocking and close-on-exec as it is accepted; -1 on failure.
    return ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

} // namespace kivo::sim
