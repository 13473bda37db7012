// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/BringUpWithCores.h"

#include "core/link/PanelApp.h"
#include "core/mirror/PanelState.h"

namespace kivo::test {

// Members are built in their declaration order, not this list's: bringUp first, taking references
// to the cores built after it, and serialPort last, taking bringUp. Every core built from the
// context gets the same app, channel, state, prompter and keys, and display shows through screen.
BringUpWithCores::BringUpWithCores(PanelContext context, KeyState& keys, TerminalModel& terminal,
                                   PortReopener& reopener)
    : bringUp(context, {presentations, editor, screen, serialPort}),
      screen({context.app, context.channel, context.state, context.prompter, keys}),
      presentations(context.app.profile()),
      display({context.app, context.channel, context.state, context.prompter, keys}, screen,
              context.clock),
      player(presentations, display, context.clock, context.prompter),
      editor(presentations, display, player, context.state.mirror, context.prompter),
      serialPort({context.app, context.state.mirror, context.channel, bringUp, terminal,
                  context.prompter, context.clock, context.progress, reopener})
{
}

} // namespace kivo::test
