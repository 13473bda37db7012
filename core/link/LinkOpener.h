// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/link/Link.h"
#include "core/link/PortLock.h"
#include "core/link/SerialSettings.h"
#include "core/link/StreamLink.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kivo {

// Turns a port name into a link: "tcp:HOST:PORT" for a serial-to-Ethernet converter, a
// built-in device name such as "sim", and anything else a serial port.
class LinkOpener {
public:
    struct Result {
        std::unique_ptr<Link> link;
        // Keeps the port for this program while the link is open; close the link first.
        PortLock lock;
        std::string error;
        // Another program holds the port: nothing was said to it.
        bool portInUse = false;
    };
    using DeviceMaker = std::function<std::unique_ptr<Link>()>;

    void addBuiltInDevice(const std::string& name, DeviceMaker maker);
    // Whether `port` names a device that lives inside this program: nothing to lock or share.
    bool isBuiltIn(const std::string& port) const { return builtIn_.contains(port); }
    // Replaces the time-outs chosen for each kind of link (for measuring them).
    void overrideReadTimeouts(ReadTimeouts timeouts) { override_ = timeouts; }

    Result open(const std::string& port, const SerialSettings& settings) const;

private:
    // Takes the lock into `result`; false, with the reason in it, when the port may not be used.
    static bool lockPort(PortLock::Result locked, Result& result);
    ReadTimeouts lineTimeouts(const SerialSettings& settings, int floorMs) const;

    std::map<std::string, DeviceMaker> builtIn_;
    std::optional<ReadTimeouts> override_;
};

} // namespace kivo
