// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Version.h"

namespace kivo {

const char* kivoVersion() { return KIVO_VERSION; }

std::string versionLine(std::string_view program)
{
    // The program name, one space, the release and a closing line feed.
    return std::string(program) + " " + kivoVersion() + "\n";
}

} // namespace kivo
