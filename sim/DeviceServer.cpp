// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/DeviceServer.h"

#include "sim/LineNoise.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace kivo::sim {

namespace {

// Bytes taken per read call.
constexpr std::size_t readChunk = 4096;
int millisecondsUntil(std::chrono::steady_clock::time_point now,
                      std::chrono::steady_clock::time_point then)
{
    // Rounding up keeps poll from waking before then; a moment already past gives 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(then - now).count();
    return static_cast<int>(std::max<long long>(0, wait));
}

} // namespace

DeviceServer::DeviceServer(QuadrixDevice& device, bool lineRate, std::chrono::milliseconds latency)
    : device_(device), paced_(device, {lineRate, latency})
{
}

// clientSpeed reports the client's current line rate; the pacing is told the device's rate at this
// moment.
void DeviceServer::watchLineSpeed(LineSpeed clientSpeed)
{
    clientSpeed_ = std::move(clientSpeed);
    paced_.paceOnceRateMovesFrom(device_.state().baud);
}

// Received bytes count as noise only when the speeds differed both before the wait and now.
bool DeviceServer::receivedAsNoise() const { return speedsDifferedBeforeWait_ && speedsDiffer(); }

bool DeviceServer::speedsDiffer() const
{
    // With no callback, or when the client's rate is unknown, the speeds count as equal.
    if (!clientSpeed_)
        return false;
    const std::optional<int> speed = clientSpeed_();
    return speed && *speed != device_.state().baud;
}

DeviceServer::End DeviceServer::serve(int fd, int stopFd)
{
    // What a previous client left half sent or half answered is not for this one.
    paced_.reset();
    output_.clear();
    line_.reset();
    for (;;) {
        const Clock::time_point now = Clock::now();
        output_.append(paced_.advance(now));
        // The limit counts answers still waiting as well as output already made.
        if (output_.size() + paced_.waitingAnswerBytes() > maxBacklog) {
            // Holding more for a client that does not read would only grow without end.
            paced_.reset();
            output_.clear();
            return End::overrun;
        }
        // A gone device ends the session only after all its output has been sent.
        if (device_.gone() && output_.empty() && paced_.waitingAnswerBytes() == 0)
            return End::gone;
        // When paced, output waits for the line's next send time even if the socket could take it.
        const bool sendNow = !output_.empty() && (!paced_.paced() || now >= line_.nextSend());
        // Reading stops while too much input is waiting, which leaves the client's further bytes
        // unread.
        const bool readNow = paced_.waitingInputBytes() < maxInputBacklog;
        std::array<pollfd, 2> fds{
            {{fd, static_cast<short>((readNow ? POLLIN : 0) | (sendNow ? POLLOUT : 0)), 0},
             {stopFd, POLLIN, 0}}};
        // Taken just before the wait, for receivedAsNoise to compare with the speeds after it.
        speedsDifferedBeforeWait_ = speedsDiffer();
        if (poll(fds.data(), fds.size(), pollTimeout(now)) < 0) {
            if (errno == EINTR)
                continue;
            return End::failed;
        }
        // Any event on stopFd ends the session, even with output pending.
        if (fds[1].revents != 0)
            return End::stopped;
        const Clock::time_point woke = Clock::now();
        // The line counts as dropped when a read finds the end or fails, when HUP or ERR comes
        // without readable data (so data arriving with HUP is read first), or when a write fails.
        const bool hungUp =
            ((fds[0].revents & POLLIN) != 0 && !readInput(fd, woke)) ||
            ((fds[0].revents & (POLLHUP | POLLERR)) != 0 && (fds[0].revents & POLLIN) == 0) ||
            ((fds[0].revents & POLLOUT) != 0 && !writeOutput(fd, woke));
        if (hungUp) {
            // A command that arrived before the line dropped is still carried out.
            paced_.flush();
            return End::hangup;
        }
    }
}

bool DeviceServer::readInput(int fd, Clock::time_point now)
{
    std::array<char, readChunk> buffer{};
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count < 0)
        return errno == EAGAIN || errno == EINTR;
    if (count == 0)
        return false;
    const std::string_view received(buffer.data(), static_cast<std::size_t>(count));
    paced_.receive(receivedAsNoise() ? garbledCommands(received) : std::string(received), now);
    return true;
}

bool DeviceServer::writeOutput(int fd, Clock::time_point now)
{
    const int baud = device_.state().baud;
    const bool throttle = paced_.paced();
    // When paced, a write sends at most what the line has room for at the current rate.
    const std::size_t size =
        throttle ? std::min(output_.size(), line_.room(now, baud)) : output_.size();
    const std::string_view pending = output_.pending().substr(0, size);
    // While the speeds differ, the client receives garbled bytes.
    const std::string bytes = speedsDiffer() ? garbled(pending) : std::string(pending);
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0)
        return errno == EAGAIN || errno == EINTR;
    // Only what write accepted is consumed; the rest stays for the next turn.
    output_.consume(static_cast<std::size_t>(written));
    if (throttle)
        line_.sent(static_cast<std::size_t>(written), now, baud);
    return true;
}

int DeviceServer::pollTimeout(Clock::time_point now) const
{
    // -1 makes poll wait with no timeout until a descriptor is ready.
    int timeout = -1;
    if (const std::optional<Clock::time_point> due = paced_.nextDue())
        timeout = millisecondsUntil(now, *due);
    if (!output_.empty() && paced_.paced() && now < line_.nextSend()) {
        const int wait = millisecondsUntil(now, line_.nextSend());
        // The wait is the sooner of the next due time and the line's next send.
        timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    return timeout;
}

} // namespace kivo::sim
