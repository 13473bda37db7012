// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel/PanelSession.h"

namespace kivo {

// Several members take references to members built later in this list, such as the page cores
// given to the bring-up. They may store those references but must not use them before the body
// runs. The bring-up is also handed on as the output settings' status reader. This session object
// itself is passed as the reopener that the rejoin uses.
PanelSession::PanelSession(const SessionOptions& options, PanelSeams seams)
    : seams_(seams), profile_(options.iniPath), app_(profile_),
      channel_(app_, {seams.clock, seams.keys, seams.prompter, seams.processExit, seams.busy}),
      console_(terminal_, channel_, app_, seams.prompter),
      // The bring-up fills the page cores below, built before it is first run.
      bringUp_({app_, channel_, state_, seams.clock, seams.prompter, seams.pages, seams.progress},
               {presentations_, editor_, screen_, serialPort_}),
      outputSettings_({channel_, seams.prompter, seams.clock, bringUp_}, state_.outputList,
                      bringUp_.listCache(), state_.mirror.outputTiming,
                      state_.mirror.outputFreeRun),
      inputWindows_(state_.mirror, bringUp_.readback()),
      inputSettings_({channel_, seams.prompter, seams.clock, inputWindows_}, state_.inputList,
                     bringUp_.listCache()),
      screen_(screenContext()), presentations_(profile_),
      shotDisplay_(screenContext(), screen_, seams.clock),
      player_(presentations_, shotDisplay_, seams.clock, seams.prompter),
      editor_(presentations_, shotDisplay_, player_, state_.mirror, seams.prompter),
      outputPage_({app_, outputSettings_, bringUp_.listLoader()}, state_.outputList,
                  state_.mirror.outputTiming, state_.mirror.outputFreeRun),
      inputsPage_({app_, inputSettings_, inputWindows_, bringUp_.listLoader()}, state_.inputList,
                  state_.mirror),
      serialPort_({app_, state_.mirror, channel_, bringUp_, terminal_, seams.prompter, seams.clock,
                   seams.progress, *this}),
      chromaKey_({channel_, seams.prompter, seams.clock}, state_.mirror.firmwareRevision),
      source_(context()), picture_(context()),
      rejoin_({app_, channel_, *this, bringUp_, seams.clock, terminal_}, seams.progress)
{
    // A port given in the options replaces the port name before startUp runs with the log path.
    if (options.port)
        app_.portName = *options.port;
    app_.startUp(options.logPath);
    // The Serial Port page shows the settings just read.
    serialPort_.showLocalParameters();
    // The channel is wired only after every member exists. A lost line goes to the rejoin, which
    // stays off unless the options ask to reconnect; while it is off, takeLostLine returns false.
    channel_.setTerminal(&terminal_);
    channel_.setProgress(&seams.progress);
    channel_.setLineLossHandler(&rejoin_);
    rejoin_.setEnabled(options.reconnect);
}

// Built afresh on each call, from references to this session's members.
ScreenContext PanelSession::screenContext()
{
    return {app_, channel_, state_, seams_.prompter, seams_.keys};
}

PanelContext PanelSession::context()
{
    return {app_, channel_, state_, seams_.clock, seams_.prompter, seams_.pages, seams_.progress};
}

// The body runs before any member is destroyed, so shutdown still reaches the channel and the
// pages.
PanelSession::~PanelSession() { app_.shutdown(); }

// The opener is kept so that reopenPort, called through the rejoin's port seam, opens the same
// link again with nothing from the caller.
bool PanelSession::openLink(const LinkOpener& opener, std::string& error)
{
    opener_ = opener;
    return app_.openLink(opener_, error);
}

bool PanelSession::reopenPort(std::string& error) { return app_.openLink(opener_, error); }

} // namespace kivo
