// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kivo {

// The socket through which the owner of `port` takes runs from this user's other programs: in
// the user's own runtime folder, named after the port however it was written. Empty, with
// `error` saying why, when that folder cannot be used safely.
std::string ownerSocketPath(const std::string& port, std::string& error);

// One end of a socket, closed with this object.
class SocketEnd {
public:
    SocketEnd() = default;
    explicit SocketEnd(int fd) : fd_(fd) {}
    ~SocketEnd();
    SocketEnd(SocketEnd&& other) noexcept;
    SocketEnd& operator=(SocketEnd&& other) noexcept;
    SocketEnd(const SocketEnd&) = delete;
    SocketEnd& operator=(const SocketEnd&) = delete;

    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }

    // Sends all of `bytes`; false when the peer has gone or has read nothing for `timeoutMs`.
    bool sendAll(std::string_view bytes, int timeoutMs) const;
    enum class Received { bytes, nothing, end };
    // Reads into `bytes` what has come, waiting up to `timeoutMs` for it: nothing when no byte
    // came in time, end when the peer has closed its end or is gone.
    Received receive(std::string& bytes, int timeoutMs) const;

private:
    int fd_ = -1;
};

// The owner's end: a listening socket at `path` for as long as this object lives. Only the
// program that holds the port may make one, so a socket left at `path` by an owner that died
// is taken over.
class OwnerListener {
public:
    // Listens at `path`; on failure open() is false and `error` says why.
    OwnerListener(std::string path, std::string& error);
    ~OwnerListener();
    OwnerListener(const OwnerListener&) = delete;
    OwnerListener& operator=(const OwnerListener&) = delete;

    bool open() const { return socket_.open(); }
    int fd() const { return socket_.fd(); }
    // Stops listening and takes the socket away, as the end of this object does: for a process
    // that ends without unwinding to it.
    void close();
    // The next program waiting to hand over a run; not open when none waits, and for a program
    // of another user, which is turned away.
    SocketEnd acceptClient() const;

private:
    std::string path_;
    SocketEnd socket_;
};

// How a program fared that looked for the owner of its port.
struct OwnerContact {
    enum class Outcome { noOwner, reached, refused } outcome = Outcome::noOwner;
    SocketEnd socket;
    int ownerPid = 0;
    std::string error; // for refused: why the socket found is not to be trusted or reached
};

// Reaches the owner listening at `path`. noOwner when nothing listens there (a socket left by
// an owner that died too); refused when what is there is not this user's socket.
OwnerContact reachOwner(const std::string& path);

} // namespace kivo
