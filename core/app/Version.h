// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kivo {

// The release this build is, as the window caption and the package name it.
const char* kivoVersion();

// What every program prints for --version: its name and the release, on one line.
std::string versionLine(std::string_view program);

} // namespace kivo
