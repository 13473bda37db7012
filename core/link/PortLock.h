// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kivo {

// Who holds a port, as its lock record says.
struct LockHolder {
    std::string program;
    pid_t pid = 0;

    bool operator==(const LockHolder&) const = default;
};

// A lock record is one line: the program's name, a space and its process id.
std::optional<LockHolder> parseLockRecord(std::string_view text);
std::string formatLockRecord(const LockHolder& holder);

// What a program that finds `port` locked says: who holds it where the record names a
// program that still runs, "another program" otherwise.
std::string portInUseText(const std::string& port, const std::optional<LockHolder>& holder);

// Holds a port for this program alone while it talks to it. A device is locked as terminal
// programs lock it (flock on a descriptor of it), so they and we keep out of each other's way;
// a network port by a lock file of its own. Beside the lock a record names the holder for
// the message of whoever comes second. The lock is the truth, the record only words: a
// record left by a program that died never keeps anyone out. The lock goes with the
// descriptors, so it also goes when the program ends without a word.
class PortLock {
public:
    enum class Outcome { locked, inUse, refused, cannotOpen };
    struct Result;

    PortLock() = default;
    ~PortLock() { release(); }
    PortLock(PortLock&& other) noexcept;
    PortLock& operator=(PortLock&& other) noexcept;
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Locks the device `port`. cannotOpen when the device itself does not open: the link
    // then says why.
    static Result lockDevice(const std::string& port);
    // Locks a port that is not a file (a network endpoint) through a lock file.
    static Result lockEndpoint(const std::string& port);

    bool held() const { return lockFd_ >= 0; }
    // Wipes the record and lets the port go.
    void release();

private:
    // Locks `lockFd` (taking it over), or the record file itself when that is -1.
    static Result lock(const std::string& port, int lockFd);

    int lockFd_ = -1;
    // The record file; for an endpoint the lock file itself.
    int recordFd_ = -1;
};

struct PortLock::Result {
    Outcome outcome = Outcome::refused;
    PortLock lock;
    // Why the port may not be used, for inUse and refused.
    std::string error;
};

} // namespace kivo
