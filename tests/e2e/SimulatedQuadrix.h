// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace kivo::test {

// The lines of quadrix-sim's log without their time stamps: the bytes of each command.
std::vector<std::string> loggedCommands(const std::string& log);

// Starts quadrix-sim on a pseudo-terminal whose slave side is linked at `link`, logging each
// command it receives to `log`; returns once the link is there to be opened.
std::unique_ptr<ChildProcess> startSimOnPty(const std::string& link, const std::string& log,
                                            std::vector<std::string> options = {});

// A TCP port on 127.0.0.1 that nothing listens on just now.
int freeTcpPort();

// Starts quadrix-sim listening on 127.0.0.1:`port`, as a serial-to-Ethernet converter does,
// logging each command to `log`; returns once it listens (its stdout goes to `out`).
std::unique_ptr<ChildProcess> startSimOnTcp(int port, const std::string& out,
                                            const std::string& log);

// The command every shot of a presentation starts with.
inline const std::string allWindowsOff = "win all off off off off off off off off off off\\n";

// An ini file with one presentation whose shot k shows window `windows[k]` alone, held
// `msecs[k]`, and the Loop flag stored off. The simulated Quadrix's windows 1, 3 and 4 take
// video, which a shot shows whatever the inputs' timings.
std::string presentationIni(const std::string& name, const std::vector<int>& msecs,
                            const std::vector<int>& windows);

} // namespace kivo::test
