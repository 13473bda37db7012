// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/PseudoTerminalLink.h"

#include "core/link/PortErrors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace kivo {
namespace {

// The terminal's code for a rate; nothing for a rate a terminal cannot be set to.
std::optional<speed_t> speedCode(std::uint32_t baud)
{
    // A rate is looked up by exact match, so 9600 gives B9600. A rate outside these eight, such as
    // 250000, gives nothing, and makeRaw then leaves the terminal's speed as it was.
    constexpr std::array<std::pair<std::uint32_t, speed_t>, 8> codes{{{1200, B1200},
                                                                      {2400, B2400},
                                                                      {4800, B4800},
                                                                      {9600, B9600},
                                                                      {19200, B19200},
                                                                      {38400, B38400},
                                                                      {57600, B57600},
                                                                      {115200, B115200}}};
    const auto found = std::find_if(codes.begin(), codes.end(),
                                    [baud](const auto& code) { return code.first == baud; });
    return found == codes.end() ? std::nullopt : std::optional<speed_t>(found->second);
}

// Raw bytes both ways: no echo, no line editing, no translation of line ends.
bool makeRaw(int fd, const SerialSettings& settings)
{
    // The current attributes are read first so that any field cfmakeraw does not set keeps its
    // present value instead of becoming zero.
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0)
        return false;
    ::cfmakeraw(&mode);
    // Size, parity and stop-bit flags are cleared before they are set again, so no bit left over
    // from an earlier mode survives alongside the new choice.
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    // A byteSize of 7 gives seven data bits and any other value gives eight. CLOCAL ignores the
    // modem lines and CREAD turns the receiver on.
    mode.c_cflag |= (settings.byteSize == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    // A parity of 0 means none and 1 means odd. Any other nonzero value sets PARENB without
    // PARODD, which is even parity.
    if (settings.parity != 0)
        mode.c_cflag |= PARENB | (settings.parity == 1 ? PARODD : 0);
    // A stopBits of 0 means one stop bit; any nonzero value means two.
    if (settings.stopBits != 0)
        mode.c_cflag |= CSTOPB;
    // The far end may watch the speed, as a device behind a real line hears only its own.
    if (const std::optional<speed_t> code = speedCode(settings.baudRate))
        ::cfsetspeed(&mode, *code);
    return ::tcsetattr(fd, TCSANOW, &mode) == 0;
}

} // namespace

bool PseudoTerminalLink::isPseudoTerminal(const std::string& name)
{
    std::error_code ec;
    // canonical follows every link, so a symlink to /dev/pts/3 counts. A name that does not
    // resolve sets ec and gives false.
    const std::filesystem::path device = std::filesystem::canonical(name, ec);
    return !ec && device.string().starts_with("/dev/pts/");
}

std::unique_ptr<PseudoTerminalLink> PseudoTerminalLink::open(const std::string& name,
                                                             const SerialSettings& settings,
                                                             ReadTimeouts timeouts,
                                                             std::string& error)
{
    // O_NONBLOCK keeps the open from waiting for a carrier. O_NOCTTY stops the terminal from
    // becoming this process's controlling terminal.
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = explainPortOpenFailure(name, errno);
        return nullptr;
    }
    // When errno holds no code, ENOTTY is reported, so the message says the name is not a serial
    // port.
    if (!::isatty(fd) || !makeRaw(fd, settings)) {
        error = explainPortOpenFailure(name, errno ? errno : ENOTTY);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<PseudoTerminalLink>(new PseudoTerminalLink(fd, timeouts));
}

// Bytes waiting are counted with FIONREAD before the flush discards them. If the count fails it is
// reported as 0, but the flush still runs.
std::size_t PseudoTerminalLink::purgeReceive()
{
    if (fd() < 0)
        return 0;
    int waiting = 0;
    if (::ioctl(fd(), FIONREAD, &waiting) != 0)
        waiting = 0;
    ::tcflush(fd(), TCIFLUSH);
    return static_cast<std::size_t>(std::max(waiting, 0));
}

} // namespace kivo
