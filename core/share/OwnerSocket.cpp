// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/share/OwnerSocket.h"

#include "core/link/RuntimeFolder.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace kivo {
namespace {

// How many connecting programs listen() lets wait in the queue before acceptClient takes them.
constexpr int pendingClients = 8;

// Reads errno at the moment of the call, so each message must be built before any other system
// call can change errno; that is why the listen failure below builds its text before it unlinks.
std::string systemError() { return std::strerror(errno); }

// The path is copied with its terminating NUL, so it must be shorter than sun_path. On Linux
// sun_path holds 108 bytes, so a path of 107 characters fits and one of 108 is refused.
bool fillAddress(const std::string& path, sockaddr_un& address)
{
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether the peer of `fd` runs as this user; `pid` gets its process id.
bool peerIsThisUser(int fd, int& pid)
{
    // SO_PEERCRED gives the process and user of the peer socket's other end. The user is compared
    // with this process's effective user.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    pid = credentials.pid;
    return credentials.uid == ::geteuid();
}

// True only when poll reports an event before the timeout; a timeout, a poll error or an
// interruption all give false. A hang-up or error on the socket also counts as an event, so the
// send or recv that follows meets the failure itself.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd watched{fd, events, 0};
    return ::poll(&watched, 1, timeoutMs) > 0;
}

} // namespace

// The port name is made canonical before hashing, so different spellings of one port share one
// socket. The length is checked here against sun_path, so a runtime folder with too long a name is
// reported with advice instead of failing later at bind.
std::string ownerSocketPath(const std::string& port, std::string& error)
{
    const std::string folder = runtimeFolder(error);
    if (folder.empty())
        return {};
    std::string path = folder + "/" + hashedFileName("line-", canonicalPortName(port)) + ".socket";
    if (sockaddr_un address{}; !fillAddress(path, address)) {
        error = "The folder " + folder +
                " has too long a name for a socket: set XDG_RUNTIME_DIR "
                "to a shorter one.";
        return {};
    }
    return path;
}

SocketEnd::~SocketEnd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

SocketEnd::SocketEnd(SocketEnd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

// The self-move guard keeps a socket from closing its own descriptor.
SocketEnd& SocketEnd::operator=(SocketEnd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Each wait gets the whole timeoutMs, so a peer that keeps taking bytes slowly can stretch the
// send past timeoutMs in total. MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of
// a SIGPIPE that would end the process. EAGAIN after a successful poll goes back to waiting.
bool SocketEnd::sendAll(std::string_view bytes, int timeoutMs) const
{
    while (!bytes.empty()) {
        if (!waitFor(fd_, POLLOUT, timeoutMs))
            return false;
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // A send of zero bytes counts as failure, so the loop cannot spin without progress.
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// At most one recv of up to 64 KiB per call, so a caller loops until the peer's message is
// complete.
SocketEnd::Received SocketEnd::receive(std::string& bytes, int timeoutMs) const
{
    bytes.clear();
    if (!waitFor(fd_, POLLIN, timeoutMs))
        return Received::nothing;
    std::array<char, 64 * 1024> chunk{};
    const ssize_t got = ::recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return Received::nothing;
    // Zero is an orderly close by the peer; any other error, such as a reset, is also reported as
    // end.
    if (got <= 0)
        return Received::end;
    bytes.assign(chunk.data(), static_cast<std::size_t>(got));
    return Received::bytes;
}

// On any failure socket_ stays closed, which is what open() reports.
OwnerListener::OwnerListener(std::string path, std::string& error) : path_(std::move(path))
{
    sockaddr_un address{};
    if (!fillAddress(path_, address)) {
        error = "The socket name " + path_ + " is too long.";
        return;
    }
    // Whoever holds the port owns its socket: one left behind by an owner that died goes.
    struct stat status {};
    // lstat does not follow a symbolic link, so a link at the path counts as in the way even when
    // it points to a socket.
    if (::lstat(path_.c_str(), &status) == 0 && !S_ISSOCK(status.st_mode)) {
        error = path_ + " is in the way of the line's socket and is not one: remove it.";
        return;
    }
    ::unlink(path_.c_str());
    // SOCK_NONBLOCK makes accept4 return at once when nobody waits. Accepted sockets do not
    // inherit it, so sendAll and receive pass MSG_DONTWAIT on each call.
    SocketEnd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.open() ||
        ::bind(socket.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = "Cannot make the socket " + path_ + ": " + systemError() + ".";
        return;
    }
    // A failed bind leaves no file behind, but a failed listen leaves the one bind made, so it is
    // unlinked here.
    if (::listen(socket.fd(), pendingClients) != 0) {
        error = "Cannot listen on " + path_ + ": " + systemError() + ".";
        ::unlink(path_.c_str());
        return;
    }
    // socket_ takes the descriptor only once every step has succeeded.
    socket_ = std::move(socket);
}

OwnerListener::~OwnerListener() { close(); }

// The path is unlinked only while listening, so a second close, or a listener that never opened,
// removes no file at the path. Assigning an empty SocketEnd closes the descriptor.
void OwnerListener::close()
{
    if (socket_.open())
        ::unlink(path_.c_str());
    socket_ = SocketEnd();
}

// With nobody waiting, accept4 gives -1 and the returned end is not open. A client of another user
// is closed as this end goes out of scope, and an empty end is returned instead.
SocketEnd OwnerListener::acceptClient() const
{
    SocketEnd client(::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    int pid = 0;
    if (client.open() && !peerIsThisUser(client.fd(), pid))
        return {};
    return client;
}

// The file's owner is checked before connecting and the peer's user after, because the user who
// owns the file and the user of the listening process are checked apart.
OwnerContact reachOwner(const std::string& path)
{
    OwnerContact contact;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return contact;
    if (!S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid()) {
        contact.outcome = OwnerContact::Outcome::refused;
        contact.error = path + " is not a socket of this user's: it is not used. Remove it.";
        return contact;
    }
    sockaddr_un address{};
    SocketEnd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A path too long for an address, or a failed socket call, gives noOwner with no error text.
    if (!fillAddress(path, address) || !socket.open())
        return contact;
    // ECONNREFUSED marks a socket left by an owner that ended; ENOENT covers the file vanishing
    // between the lstat and the connect.
    if (::connect(socket.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Nobody listens: the owner that made the socket has ended.
        if (errno == ECONNREFUSED || errno == ENOENT)
            return contact;
        contact.outcome = OwnerContact::Outcome::refused;
        contact.error = "Cannot reach the line's owner at " + path + ": " + systemError() + ".";
        return contact;
    }
    if (!peerIsThisUser(socket.fd(), contact.ownerPid)) {
        contact.outcome = OwnerContact::Outcome::refused;
        contact.error = "The socket " + path + " is served by another user: it is not used.";
        return contact;
    }
    contact.outcome = OwnerContact::Outcome::reached;
    contact.socket = std::move(socket);
    return contact;
}

} // namespace kivo
