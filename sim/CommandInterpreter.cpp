// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/CommandInterpreter.h"

namespace kivo::sim {

CommandInterpreter::CommandInterpreter(DeviceState& state, ReferenceSignal reference,
                                       FactoryReply factoryReply)
    : windowCommands_(state), timingCommands_(state, reference), deviceCommands_(state),
      factoryReset_(state, factoryReply, reference.nowMs), adjuster_(state)
{
    // help lists the commands in this order.
    deviceCommands_.addTo(table_);
    factoryReset_.addTo(table_);
    windowCommands_.addTo(table_);
    timingCommands_.addTo(table_);
}

std::string CommandInterpreter::line(std::string_view line)
{
    // While a factory reset is running, every line goes to it and none reaches the command table.
    if (factoryReset_.running())
        return factoryReset_.line(line);
    return table_.execute(line);
}

// Every key goes to the adjuster; choosing between line and key mode is left to the caller.
std::string CommandInterpreter::key(char k) { return adjuster_.key(k); }

} // namespace kivo::sim
