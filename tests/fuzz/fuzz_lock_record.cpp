// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzCheck.h"

#include "core/link/PortLock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using kivo::fuzz::check;

// The bytes are a port's lock record, which any program of the user may have written. What
// is read names a program in a few plain characters and a real process id, writes back to a
// record that reads the same, and gives a one-line message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto holder = kivo::parseLockRecord(text);
    const std::string message = kivo::portInUseText("/dev/ttyUSB0", holder);
    check(message.find('\n') == std::string::npos, "the message is one line");
    if (!holder)
        return 0;
    check(holder->pid > 0, "the process id is a real one");
    check(!holder->program.empty() && holder->program.size() <= 64, "the name is short");
    for (const char c : holder->program)
        check(c > ' ' && c < 0x7f, "the name is printable");
    check(kivo::parseLockRecord(kivo::formatLockRecord(*holder)) == holder,
          "a written record reads back the same");
    return 0;
}
