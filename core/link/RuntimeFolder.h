// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kivo {

// The folder for this user's port locks and panel sockets: $XDG_RUNTIME_DIR/kivo, or, where
// that is not set, kivo-UID in the temporary folder. Made for the user alone (0700) when it is
// missing. A folder that is not the user's own, or a link in its place, is refused: empty,
// with `error` saying why, for whoever planted it could read or take what goes in.
std::string runtimeFolder(std::string& error);

// A short file name for `key` (a port, or a port and an ini file): any text gives a name
// that is safe in a folder and the same every time.
std::string hashedFileName(std::string_view prefix, std::string_view key);

// The name a port is known by whichever way it was written: a device through its links
// (/dev/serial/by-id/... is the same port as /dev/ttyUSB0), anything else as written.
std::string canonicalPortName(const std::string& port);

} // namespace kivo
