// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/EditRouter.h"
#include "gui/app/QtFrontThread.h"

#include "core/app/PanelPages.h"
#include "core/app/ProgressSink.h"
#include "core/panel/OwnerSeams.h"
#include "core/panel/PanelSession.h"
#include "core/panel/RequestRunner.h"
#include "core/protocol/CommandChannel.h"
#include "core/screen/VirtualScreen.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <mutex>
#include <vector>

class QPushButton;
class QTabWidget;

namespace kivo {
class LinkOpener;
} // namespace kivo

namespace kivo::gui {

class SerialPortPage;
class VirtualScreenPage;
class PresentationPage;
class InputsPage;
class OutputPage;
class ImageControlsPage;
class TerminalPage;
class HelpWindow;
class PropertyPage;
class StatusLabel;

// The main window: a property sheet of seven pages over one panel session (the device state,
// the command channel, the bring-up). It opens the link shortly after it appears, so the
// window is on screen before the first, slow exchange with the device, and carries out what
// the bring-up asks of the pages. The bring-up is a request to the line's owner: while it
// runs the window stays live, takes no clicks or keys, and draws what the request reports; a
// page shows the state it changed once it is over.
class MainWindow final : public QDialog,
                         public EditRouter,
                         public PanelPages,
                         public ProgressSink,
                         public RequestRunner {
    Q_OBJECT
public:
    static constexpr int startupDelayMs = 100;
    // How often the line is looked at while the panel waits for the operator.
    static constexpr int lineWatchMs = 1000;
    // How long a request runs before the wait cursor shows.
    static constexpr int busyCursorDelayMs = 150;

    // `opener` turns the session's port name into a link; `requests` runs what talks to the
    // device at length, and must outlive the window.
    MainWindow(const SessionOptions& options, CommandChannel::Seams seams, const LinkOpener& opener,
               RequestRunner& requests, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Fixed and unique: a second panel finds the first by it.
    static QString caption();

    PanelSession& session() { return session_; }
    VirtualScreen& virtualScreen() { return session_.screen(); }
    PanelState& state() { return session_.state(); }
    DeviceMirror& mirror() { return session_.mirror(); }
    CommandChannel& channel() { return session_.channel(); }
    PropertyPage& page(Page page) { return *pages_.at(static_cast<std::size_t>(page)); }
    TerminalPage& terminal() { return *terminal_; }
    SerialPortPage& serialPortPage() { return *serialPortPage_; }
    Page activePage() const;
    void setActivePage(Page page);
    HelpWindow& help() { return *help_; }
    QTimer& startupTimer() { return startupTimer_; }
    QTimer& lineWatch() { return lineWatch_; }
    StatusLabel& lineStatus() { return *lineStatus_; }

    // Timer 1: open the link and hand the bring-up to the line's owner.
    void startUp();

    // The pages' requests go to the line's owner through here: the window is held busy while
    // one runs, and once it is over the pages draw what it changed before `done` runs. A
    // request that ends the program never comes back to `done`.
    bool run(Work work, Done done) override;
    bool busy() const override { return requests_.busy(); }
    bool onOwnerThread() const override { return requests_.onOwnerThread(); }
    // No request is under way, or the one under way is told to stop and waited for.
    void finish() override;
    void resetPanel(bool echoQuery);
    // The line watch's timer: looks at the idle line, or tries a lost one again once its pause
    // is over, and sets itself for the next look.
    void watchLine();
    void showActivePageHelp();
    // Ends the panel from outside (a signal): a question open on top is declined and a dialog
    // cancelled, so what asked goes on to its end, and the window closes, which shuts the
    // panel down in order.
    void endInOrder();

    // What the bring-up asks of the pages.
    void showPage(Page page) override;
    void showBringUpProgress(bool shown) override;
    void showAbortHint(const std::string& text) override;
    void repaintTerminal() override;
    void mirrorChanged(MirrorPart part) override;
    // When another panel was started: this one comes to the front instead.
    void bringToFront();

    // The bring-up's progress shows on the Terminal page.
    void stepProgress() override;
    void setProgressPosition(int position) override;
    void setProgressStep(int step) override;
    void showProgressText(const std::string& text) override;

    void done(int result) override;

Q_SIGNALS:
    // A request to the line's owner is over and the pages show what it left.
    void requestFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createPages();
    void placeOnScreen();
    void routePageEdits();
    QWidget* createButtons();
    void pageChanged(int index);
    void releaseInput();
    void requestEnded(const RequestOutcome& outcome, const Done& done);
    // A page change made by a request waits for its end to run the pages' activation, which
    // reads the state the request is still filling.
    void activateShownPage();
    void showChangedParts();

    CommandChannel::Seams seams_;
    const LinkOpener& opener_;
    RequestRunner& requests_;
    QtFrontThread front_;
    OwnerSeams ownerSeams_;
    PanelSession session_;
    QTabWidget* tabs_;
    std::array<PropertyPage*, pageCount> pages_{};
    VirtualScreenPage* virtualScreenPage_ = nullptr;
    PresentationPage* presentationPage_ = nullptr;
    OutputPage* outputPage_ = nullptr;
    ImageControlsPage* imagePage_ = nullptr;
    InputsPage* inputsPage_ = nullptr;
    SerialPortPage* serialPortPage_ = nullptr;
    TerminalPage* terminal_ = nullptr;
    HelpWindow* help_;
    StatusLabel* lineStatus_ = nullptr;
    QTimer startupTimer_;
    QTimer lineWatch_;
    QTimer busyCursor_;
    bool busyCursorShown_ = false;
    int activeIndex_ = -1;
    bool activationWaits_ = false;
    // What a request changed, for the pages to draw once it is over.
    std::mutex changedPartsMutex_;
    std::vector<MirrorPart> changedParts_;
};

} // namespace kivo::gui
