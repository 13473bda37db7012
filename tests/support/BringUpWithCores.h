// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/PanelContext.h"
#include "core/link/PortReopener.h"
#include "core/panel/BringUp.h"
#include "core/presentations/Player.h"
#include "core/presentations/PresentationEditor.h"
#include "core/presentations/PresentationStore.h"
#include "core/presentations/ShotDisplay.h"
#include "core/screen/VirtualScreen.h"
#include "core/serial/SerialPortModel.h"

#include <string>

namespace kivo::test {

// A port that never opens again.
class NoReopening final : public PortReopener {
public:
    bool reopenPort(std::string& error) override
    {
        error = "not reopened";
        return false;
    }
};

// A bring-up over the pieces of a test's panel, with the page cores it fills, wired as a
// session wires them.
class BringUpWithCores {
public:
    BringUpWithCores(PanelContext context, KeyState& keys, TerminalModel& terminal,
                     PortReopener& reopener);

    BringUp bringUp;
    VirtualScreen screen;
    PresentationStore presentations;
    ShotDisplay display;
    Player player;
    PresentationEditor editor;
    SerialPortModel serialPort;
};

} // namespace kivo::test
