// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/PortLock.h"

#include "core/link/RuntimeFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kivo {
namespace {

// A record is a short line; a longer file is read no further than this.
constexpr std::size_t recordReadLimit = 256;
constexpr std::size_t programNameLimit = 64;
// The kernel keeps this much of a program's name in /proc/PID/comm.
constexpr std::size_t kernelNameLength = 15;

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '+';
}

LockHolder thisProgram()
{
    std::string name = program_invocation_short_name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !isNameCharacter(c); }, '_');
    name.resize(std::min(name.size(), programNameLimit));
    return {name.empty() ? "program" : name, ::getpid()};
}

// Whether the holder a record names still runs as that program: a process id is used again
// once its process has ended.
bool stillRunning(const LockHolder& holder)
{
    if (::kill(holder.pid, 0) != 0 && errno != EPERM)
        return false;
    std::ifstream comm("/proc/" + std::to_string(holder.pid) + "/comm");
    std::string name;
    if (!std::getline(comm, name))
        return true; // no /proc to ask: the living process is taken at its word
    return name == holder.program.substr(0, kernelNameLength);
}

std::optional<LockHolder> readRecord(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::array<char, recordReadLimit> buffer{};
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
    ::close(fd);
    if (got <= 0)
        return std::nullopt;
    return parseLockRecord({buffer.data(), static_cast<std::size_t>(got)});
}

std::string recordPath(const std::string& port, std::string& error)
{
    const std::string folder = runtimeFolder(error);
    if (folder.empty())
        return {};
    return folder + "/" + hashedFileName("port-", canonicalPortName(port)) + ".lock";
}

// Opens the record file, refusing anything but a plain file of this user's own.
int openRecord(const std::string& path, std::string& error)
{
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid())
        return fd;
    error = "Cannot use the lock file " + path + ": " +
            (fd < 0 ? std::strerror(errno) : "it is not a file of your own") + ".";
    if (fd >= 0)
        ::close(fd);
    return -1;
}

PortLock::Result refusal(PortLock::Outcome outcome, std::string error)
{
    PortLock::Result result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

} // namespace

std::optional<LockHolder> parseLockRecord(std::string_view text)
{
    text = text.substr(0, text.find('\n'));
    const auto space = text.find(' ');
    if (space == std::string_view::npos || space == 0 || space > programNameLimit)
        return std::nullopt;
    const std::string_view program = text.substr(0, space);
    if (!std::all_of(program.begin(), program.end(), isNameCharacter))
        return std::nullopt;
    const std::string_view digits = text.substr(space + 1);
    LockHolder holder{std::string(program), 0};
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), holder.pid);
    if (error != std::errc() || end != digits.data() + digits.size() || holder.pid <= 0)
        return std::nullopt;
    return holder;
}

std::string formatLockRecord(const LockHolder& holder)
{
    return holder.program + " " + std::to_string(holder.pid) + "\n";
}

std::string portInUseText(const std::string& port, const std::optional<LockHolder>& holder)
{
    if (holder && stillRunning(*holder))
        return port + " is in use by " + holder->program + " (pid " + std::to_string(holder->pid) +
               ").";
    return port + " is in use by another program.";
}

PortLock::PortLock(PortLock&& other) noexcept
    : lockFd_(std::exchange(other.lockFd_, -1)), recordFd_(std::exchange(other.recordFd_, -1))
{
}

PortLock& PortLock::operator=(PortLock&& other) noexcept
{
    if (this != &other) {
        release();
        lockFd_ = std::exchange(other.lockFd_, -1);
        recordFd_ = std::exchange(other.recordFd_, -1);
    }
    return *this;
}

void PortLock::release()
{
    // The record goes while the lock is still held: the next holder's own is never wiped.
    if (recordFd_ >= 0) {
        [[maybe_unused]] const int wiped = ::ftruncate(recordFd_, 0);
        if (recordFd_ != lockFd_)
            ::close(recordFd_);
    }
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = recordFd_ = -1;
}

PortLock::Result PortLock::lockDevice(const std::string& port)
{
    // Read-only and without waiting for a carrier: this descriptor only carries the lock.
    const int device = ::open(port.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return refusal(Outcome::cannotOpen, {});
    return lock(port, device);
}

PortLock::Result PortLock::lockEndpoint(const std::string& port) { return lock(port, -1); }

PortLock::Result PortLock::lock(const std::string& port, int lockFd)
{
    std::string error;
    const std::string path = recordPath(port, error);
    const int recordFd = path.empty() ? -1 : openRecord(path, error);
    if (recordFd < 0) {
        if (lockFd >= 0)
            ::close(lockFd);
        return refusal(Outcome::refused, error);
    }
    // A network port has no descriptor of its own to lock: its record file is the lock.
    if (lockFd < 0)
        lockFd = recordFd;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        // The record is the holder's: it is read, never touched.
        if (lockFd != recordFd)
            ::close(lockFd);
        ::close(recordFd);
        if (why == EWOULDBLOCK)
            return refusal(Outcome::inUse, portInUseText(port, readRecord(path)));
        return refusal(Outcome::refused, "Cannot lock " + port + ": " + std::strerror(why) + ".");
    }
    const std::string record = formatLockRecord(thisProgram());
    [[maybe_unused]] const int emptied = ::ftruncate(recordFd, 0);
    [[maybe_unused]] const ssize_t written = ::pwrite(recordFd, record.data(), record.size(), 0);
    Result result;
    result.outcome = Outcome::locked;
    result.lock.lockFd_ = lockFd;
    result.lock.recordFd_ = recordFd;
    return result;
}

} // namespace kivo
