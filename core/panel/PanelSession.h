// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/PanelContext.h"
#include "core/image/PictureLevels.h"
#include "core/image/SourceRectangle.h"
#include "core/inputs/InputSettings.h"
#include "core/inputs/InputsPageModel.h"
#include "core/inputs/MirrorInputWindows.h"
#include "core/link/LinkOpener.h"
#include "core/link/PanelApp.h"
#include "core/link/PortReopener.h"
#include "core/mirror/PanelState.h"
#include "core/output/ChromaKey.h"
#include "core/output/OutputPageModel.h"
#include "core/output/OutputSettings.h"
#include "core/panel/BringUp.h"
#include "core/panel/LineRejoin.h"
#include "core/panel/RequestRunner.h"
#include "core/presentations/Player.h"
#include "core/presentations/PresentationEditor.h"
#include "core/presentations/PresentationStore.h"
#include "core/presentations/ShotDisplay.h"
#include "core/protocol/CommandChannel.h"
#include "core/screen/VirtualScreen.h"
#include "core/serial/SerialPortModel.h"
#include "core/settings/Profile.h"
#include "core/terminal/TerminalConsole.h"
#include "core/terminal/TerminalModel.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kivo {

class BusyHandler;
class Clock;
class KeyState;
class PanelPages;
class ProcessExit;
class ProgressSink;
class Prompter;

// What a front end hands to a panel: time, the keyboard, message boxes, the way out, what it
// does while the device is busy, and the pages and progress display the bring-up talks to.
struct PanelSeams {
    Clock& clock;
    KeyState& keys;
    Prompter& prompter;
    ProcessExit& processExit;
    BusyHandler& busy;
    PanelPages& pages;
    ProgressSink& progress;
};

// Which ini file and port a panel uses, where its raw link log goes, and whether a lost line is
// tried again.
struct SessionOptions {
    std::filesystem::path iniPath;
    std::optional<std::string> port; // instead of the saved port, for this run only
    std::string logPath = RawLinkLog::fileName;
    bool reconnect = false;
};

// One panel without its windows: the ini file, the application object, the device mirror and
// page state, the command channel, the Terminal's text and console, the bring-up, the timing
// settings and the core of every page, wired together once. The panel, kivo-cli and the benchmarks
// all start from one; a page or an action takes the core it works on from here.
class PanelSession final : public PortReopener {
public:
    // Reads the serial settings and opens the raw link log.
    PanelSession(const SessionOptions& options, PanelSeams seams);
    // Shuts the panel down in order: echo restored, settings saved, link closed.
    ~PanelSession() override;
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    // Opens the port; on failure `error` says why and the panel stays unconnected. The
    // session keeps its own copy of `opener` for opening the port again.
    bool openLink(const LinkOpener& opener, std::string& error);
    // Opens the port again with the opener of the last openLink.
    bool reopenPort(std::string& error) override;

    Profile& profile() { return profile_; }
    PanelApp& app() { return app_; }
    PanelState& state() { return state_; }
    DeviceMirror& mirror() { return state_.mirror; }
    CommandChannel& channel() { return channel_; }
    TerminalModel& terminal() { return terminal_; }
    TerminalConsole& console() { return console_; }
    BringUp& bringUp() { return bringUp_; }
    OutputSettings& outputSettings() { return outputSettings_; }
    InputSettings& inputSettings() { return inputSettings_; }
    InputWindows& inputWindows() { return inputWindows_; }
    const PanelSeams& seams() const { return seams_; }
    // What the routines filling the mirror work with.
    PanelContext context();

    VirtualScreen& screen() { return screen_; }
    PresentationStore& presentations() { return presentations_; }
    ShotDisplay& shotDisplay() { return shotDisplay_; }
    Player& player() { return player_; }
    PresentationEditor& editor() { return editor_; }
    OutputPageModel& outputPage() { return outputPage_; }
    InputsPageModel& inputsPage() { return inputsPage_; }
    SerialPortModel& serialPort() { return serialPort_; }
    ChromaKeyControl& chromaKey() { return chromaKey_; }
    SourceRectangle& sourceRectangle() { return source_; }
    PictureLevels& pictureLevels() { return picture_; }
    // What becomes of a lost line: tried again when the options ask for it, else the end.
    LineRejoin& rejoin() { return rejoin_; }

    // What runs the front end's requests to the device; set by a front end with pages before
    // any page acts. A page's timer leaves its beat out while a request is under way, since the
    // line and the state are the request's until it ends.
    void setRequests(RequestRunner& requests) { requests_ = &requests; }
    RequestRunner& requests() { return *requests_; }
    bool requestUnderWay() const { return requests_ && requests_->busy(); }

private:
    ScreenContext screenContext();

    PanelSeams seams_;
    Profile profile_;
    PanelApp app_;
    PanelState state_;
    TerminalModel terminal_;
    CommandChannel channel_;
    TerminalConsole console_;
    BringUp bringUp_;
    OutputSettings outputSettings_;
    MirrorInputWindows inputWindows_;
    InputSettings inputSettings_;
    VirtualScreen screen_;
    PresentationStore presentations_;
    ShotDisplay shotDisplay_;
    Player player_;
    PresentationEditor editor_;
    OutputPageModel outputPage_;
    InputsPageModel inputsPage_;
    SerialPortModel serialPort_;
    ChromaKeyControl chromaKey_;
    SourceRectangle source_;
    PictureLevels picture_;
    LineRejoin rejoin_;
    LinkOpener opener_;
    RequestRunner* requests_ = nullptr;
};

} // namespace kivo
