// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>

namespace kivo::cli {

struct Action;
struct CliArguments;

// Hands the run to the program that owns its port (kivo-cli serve) when one does, and prints
// what the owner's run printed; returns its exit status. Nothing when the port has no owner:
// the run then owns the line itself.
std::optional<int> runThroughOwner(const Action& action, const CliArguments& arguments,
                                   std::ostream& out, std::ostream& err);

} // namespace kivo::cli
