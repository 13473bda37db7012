// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/LinkOpener.h"

#include "core/link/PortErrors.h"
#include "core/link/PseudoTerminalLink.h"
#include "core/link/SerialLink.h"
#include "core/link/TcpLink.h"

namespace kivo {

void LinkOpener::addBuiltInDevice(const std::string& name, DeviceMaker maker)
{
    // A later maker under the same name replaces the earlier one.
    builtIn_[name] = std::move(maker);
}

namespace {

// A pseudo-terminal hands bytes over as they are written.
constexpr int pseudoTerminalFloorMs = 10;
// USB serial adapters hold what they received for up to 16 ms before passing it on.
constexpr int serialPortFloorMs = 25;

} // namespace

ReadTimeouts LinkOpener::lineTimeouts(const SerialSettings& settings, int floorMs) const
{
    // An override replaces the computed time-outs for every line. Otherwise they come from the
    // baud rate and this kind of port's floor.
    return override_.value_or(ReadTimeouts::forLine(settings.baudRate, floorMs));
}

bool LinkOpener::lockPort(PortLock::Result locked, Result& result)
{
    // portInUse is set only for an in-use outcome. Any outcome other than locked or cannotOpen
    // stops the open here.
    result.portInUse = locked.outcome == PortLock::Outcome::inUse;
    result.error = std::move(locked.error);
    result.lock = std::move(locked.lock);
    // A device that does not open is the link's to explain.
    return locked.outcome == PortLock::Outcome::locked ||
           locked.outcome == PortLock::Outcome::cannotOpen;
}

LinkOpener::Result LinkOpener::open(const std::string& port, const SerialSettings& settings) const
{
    Result result;
    // An empty name yields only the explanation, with no link and no lock.
    if (port.empty()) {
        result.error = "No serial port is set: give one with --port PORT ('kivo-cli ports' "
                       "lists them), or --port sim for the simulated Quadrix.";
    } else if (const auto device = builtIn_.find(port); device != builtIn_.end()) {
        result.link = device->second();
    } else if (port.starts_with(TcpLink::scheme)) {
        // A TCP endpoint uses network time-outs, not ones derived from a baud rate.
        if (lockPort(PortLock::lockEndpoint(port), result))
            result.link =
                TcpLink::open(port, override_.value_or(ReadTimeouts::forNetwork()), result.error);
    } else if (PseudoTerminalLink::isPseudoTerminal(port)) {
        if (lockPort(PortLock::lockDevice(port), result))
            result.link = PseudoTerminalLink::open(
                port, settings, lineTimeouts(settings, pseudoTerminalFloorMs), result.error);
    } else if (const std::string notSerial = notASerialPort(port); !notSerial.empty()) {
        // A name that is not a serial port gets the returned explanation, and no lock is taken.
        result.error = notSerial;
    } else if (lockPort(PortLock::lockDevice(port), result)) {
        result.link = SerialLink::open(port, settings, lineTimeouts(settings, serialPortFloorMs),
                                       result.error);
    }
    // Whenever no link was made, the lock in the result is released.
    if (!result.link)
        result.lock.release();
    return result;
}

} // namespace kivo
