// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panel/MainWindow.h"

#include "gui/app/GuiThread.h"
#include "gui/app/QtStrings.h"
#include "gui/app/ReadableInk.h"
#include "gui/image/ImageControlsPage.h"
#include "gui/image/ImageControlsPageIds.h"
#include "gui/inputs/InputsPage.h"
#include "gui/output/OutputPage.h"
#include "gui/panel/HelpWindow.h"
#include "gui/panel/StatusLabel.h"
#include "gui/panel/WindowPlace.h"
#include "gui/presentations/PresentationPage.h"
#include "gui/presentations/PresentationPageIds.h"
#include "gui/screen/VirtualScreenPage.h"
#include "gui/screen/VirtualScreenPageIds.h"
#include "gui/serial/SerialPortPage.h"
#include "gui/terminal/TerminalPage.h"

#include "core/app/Prompter.h"
#include "core/link/SerialSettings.h"
#include "core/settings/Profile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

namespace kivo::gui {
namespace {

const QColor noticeColour(0, 0, 128);
constexpr int noticeLeft = 10;
const QSize defaultSize(900, 540);

// A page scrolls when the screen is too small for it, so the window always fits the screen.
QScrollArea* scrolling(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

MainWindow::MainWindow(const SessionOptions& options, CommandChannel::Seams seams,
                       const LinkOpener& opener, RequestRunner& requests, QWidget* parent)
    : QDialog(parent), seams_(seams), opener_(opener), requests_(requests),
      ownerSeams_({seams.keys, seams.prompter, seams.processExit, seams.busy}, requests, front_),
      session_(options,
               {seams.clock, ownerSeams_, ownerSeams_, ownerSeams_, ownerSeams_, *this, *this}),
      tabs_(new QTabWidget(this)), help_(new HelpWindow(this))
{
    setWindowTitle(caption());
    setWindowIcon(QIcon(QStringLiteral(":/kivo.png")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The pages hand what talks to the device to the line's owner through the window.
    session_.setRequests(*this);
    // The Serial Port page's check box keeps the choice in the ini file; --reconnect adds it.
    if (readReconnect(session_.profile()))
        session_.rejoin().setEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(createButtons());
    createPages();
    placeOnScreen();

    startupTimer_.setSingleShot(true);
    startupTimer_.setInterval(startupDelayMs);
    connect(&startupTimer_, &QTimer::timeout, this, &MainWindow::startUp);
    startupTimer_.start();

    // A line dropped while nothing is asked (the device switched off, the adapter pulled)
    // ends the panel then, or is tried again, not at the operator's next click.
    session_.rejoin().setStatusLine(*lineStatus_);
    connect(lineStatus_, &StatusLabel::shown, serialPortPage_,
            &SerialPortPage::deviceSettingsChanged);
    // A short request (a look at the line, a player's beat) would only make the cursor blink.
    busyCursor_.setSingleShot(true);
    busyCursor_.setInterval(busyCursorDelayMs);
    connect(&busyCursor_, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursorShown_ = true;
    });
    lineWatch_.setInterval(lineWatchMs);
    connect(&lineWatch_, &QTimer::timeout, this, &MainWindow::watchLine);
    lineWatch_.start();
}

// The pages hold references into the session: they go first, while it is still whole, and the
// line's owner lets go of it before that.
MainWindow::~MainWindow()
{
    finish();
    delete tabs_;
}

QString MainWindow::caption() { return QStringLiteral("Kivo " KIVO_VERSION); }

void MainWindow::createPages()
{
    outputPage_ = new OutputPage(session_, tabs_);
    inputsPage_ = new InputsPage(session_, tabs_);
    terminal_ = new TerminalPage(session_, tabs_);
    virtualScreenPage_ = new VirtualScreenPage(session_, session_.screen(), tabs_);
    presentationPage_ = new PresentationPage(session_, session_.screen(), tabs_);
    imagePage_ = new ImageControlsPage(session_, tabs_);
    serialPortPage_ = new SerialPortPage(session_, tabs_);
    pages_ = {virtualScreenPage_, presentationPage_, imagePage_, outputPage_,
              inputsPage_,        serialPortPage_,   terminal_};
    for (PropertyPage* page : pages_)
        tabs_->addTab(scrolling(page), page->caption());
    routePageEdits();
    connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
    // Every page comes to the front once, so each has run its activation before any is used.
    for (int index = 0; index < pageCount; ++index)
        setActivePage(static_cast<Page>(index));
}

void MainWindow::placeOnScreen()
{
    // The areas are those of the window without its frame, which the title bar heads.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const auto clientArea = [&](const QScreen* screen) {
        return screen->availableGeometry().adjusted(0, titleBar, 0, 0);
    };
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(clientArea(screen));
    setGeometry(
        windowPlace(readWindowPlace(session_.profile()), defaultSize, areas, clientArea(screen())));
}

void MainWindow::routePageEdits()
{
    routeEdits(virtualScreenPageIds::firstDescription, virtualScreenPageIds::lastDescription,
               [this](CheckedEdit& box) { return virtualScreenPage_->descriptionCommitted(box); });
    routeEdits(
        virtualScreenPageIds::firstName, virtualScreenPageIds::lastName,
        [this](CheckedEdit& box) { return virtualScreenPage_->arrangementNameCommitted(box); });
    routeEdits(
        presentationPageIds::presentationName, presentationPageIds::presentationName,
        [this](CheckedEdit& box) { return presentationPage_->presentationNameCommitted(box); });
    routeEdits(presentationPageIds::shotName, presentationPageIds::shotName,
               [this](CheckedEdit& box) { return presentationPage_->shotNameCommitted(box); });
    routeEdits(presentationPageIds::holdTime, presentationPageIds::holdTime,
               [this](CheckedEdit& box) { return presentationPage_->holdTimeCommitted(box); });
    routeEdits(imageControlsPageIds::sourceBox, imageControlsPageIds::sourceBox,
               [this](CheckedEdit& box) { return imagePage_->sourceTextCommitted(box); });
    routeEdits(imageControlsPageIds::firstLevelEdit, imageControlsPageIds::lastLevelEdit,
               [this](CheckedEdit& box) { return imagePage_->levelEdited(box); });
}

QWidget* MainWindow::createButtons()
{
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    lineStatus_ = new StatusLabel(row);
    buttons->addWidget(lineStatus_, 1);
    connect(lineStatus_, &StatusLabel::shown, this, qOverload<>(&QWidget::update));
    // The sheet has no OK: every change goes to the device as it is made.
    auto* ok = new QPushButton(tr("OK"), row);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setEnabled(false);
    ok->hide();
    auto* exit = new QPushButton(qtString(StringId::exitCaption), row);
    exit->setObjectName(QStringLiteral("exit"));
    auto* helpButton = new QPushButton(qtString(StringId::helpCaption), row);
    helpButton->setObjectName(QStringLiteral("help"));
    for (QPushButton* button : {ok, exit, helpButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::showActivePageHelp);
    return row;
}

Page MainWindow::activePage() const { return static_cast<Page>(tabs_->currentIndex()); }

void MainWindow::setActivePage(Page page) { tabs_->setCurrentIndex(static_cast<int>(page)); }

void MainWindow::pageChanged(int index)
{
    if (activationWaits_)
        return;
    if (activeIndex_ >= 0)
        page(static_cast<Page>(activeIndex_)).onKillActive();
    activeIndex_ = index;
    page(static_cast<Page>(index)).onSetActive();
}

void MainWindow::watchLine()
{
    // The line is the owner's while a request runs, and an exchange of the GUI thread's own
    // holds input while it waits: the next look comes after either.
    if (requests_.busy() || seams_.busy.holdingInput()) {
        lineWatch_.start(lineWatchMs);
        return;
    }
    // Each look or try is short; the pauses between tries are this timer's, so the window
    // stays live.
    auto next = std::make_shared<int>(lineWatchMs);
    if (!run([this, next] { *next = session_.rejoin().watch(lineWatchMs); },
             [this, next](const RequestOutcome&) { lineWatch_.start(*next); }))
        lineWatch_.start(lineWatchMs);
}

void MainWindow::showActivePageHelp() { help_->showTopic(page(activePage()).helpContext()); }

void MainWindow::endInOrder()
{
    for (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this;) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            break;
        dialog->reject();
        QWidget* next = QApplication::activeModalWidget();
        // One that will not go stays; the window closes all the same.
        modal = next == modal ? nullptr : next;
    }
    close();
}

void MainWindow::startUp()
{
    startupTimer_.stop();
    std::string error;
    // Without a link the reset leaves the panel waiting on the Serial Port page, which says
    // why. A port that was set and did not open is said once more, here; without one, the
    // page's port chooser is the answer.
    if (!session_.openLink(opener_, error)) {
        serialPortPage_->portOpenFailed(error);
        if (!session_.app().portName.empty())
            seams_.prompter.tell(error);
    }
    // A page's request still under way has the line a moment longer; the start-up comes next.
    if (!run([this] { resetPanel(true); }, {}))
        startupTimer_.start();
}

bool MainWindow::run(Work work, Done done)
{
    // Held before the request starts: a runner that works at once ends it inside `run`.
    seams_.busy.holdInput(true);
    busyCursor_.start();
    bool started = false;
    try {
        started = requests_.run(std::move(work), [window = QPointer(this), done = std::move(done)](
                                                     const RequestOutcome& outcome) {
            if (window)
                window->requestEnded(outcome, done);
        });
    } catch (...) {
        releaseInput();
        throw;
    }
    if (!started)
        releaseInput();
    return started;
}

void MainWindow::releaseInput()
{
    busyCursor_.stop();
    if (std::exchange(busyCursorShown_, false))
        QApplication::restoreOverrideCursor();
    seams_.busy.holdInput(false);
}

void MainWindow::requestEnded(const RequestOutcome& outcome, const Done& done)
{
    releaseInput();
    if (outcome.exitCode)
        seams_.processExit.endProcess(*outcome.exitCode);
    showChangedParts();
    activateShownPage();
    if (!outcome.failure.empty())
        seams_.prompter.tell(outcome.failure);
    if (done)
        done(outcome);
    Q_EMIT requestFinished();
}

void MainWindow::showChangedParts()
{
    std::vector<MirrorPart> parts;
    {
        const std::lock_guard lock(changedPartsMutex_);
        parts.swap(changedParts_);
    }
    for (const MirrorPart part : parts)
        mirrorChanged(part);
}

void MainWindow::activateShownPage()
{
    if (activeIndex_ != tabs_->currentIndex())
        pageChanged(tabs_->currentIndex());
}

void MainWindow::finish()
{
    if (requests_.busy())
        ownerSeams_.abandon();
    requests_.finish();
}

void MainWindow::resetPanel(bool echoQuery) { session_.bringUp().reset(echoQuery); }

void MainWindow::showPage(Page page)
{
    // From the owner's thread the page comes to the front now and is activated at the end.
    const bool fromOwner = QThread::currentThread() != thread();
    onThreadOf(this, [this, page, fromOwner] {
        activationWaits_ = fromOwner;
        setActivePage(page);
        activationWaits_ = false;
    });
}

void MainWindow::showBringUpProgress(bool shown)
{
    onThreadOf(this, [this, shown] { terminal_->showBringUpProgress(shown); });
}

void MainWindow::showAbortHint(const std::string& text)
{
    onThreadOf(this, [this, text] { terminal_->showAbortHint(text); });
}

void MainWindow::repaintTerminal()
{
    onThreadOf(this, [this] { terminal_->repaint(); });
}

void MainWindow::mirrorChanged(MirrorPart part)
{
    // The pages read what they draw from the session, which is the owner's until the request
    // is over.
    if (QThread::currentThread() != thread()) {
        const std::lock_guard lock(changedPartsMutex_);
        if (changedParts_.empty() || changedParts_.back() != part)
            changedParts_.push_back(part);
        return;
    }
    switch (part) {
    case MirrorPart::presentations:
        presentationPage_->presentationsLoaded();
        break;
    case MirrorPart::serialPort:
        serialPortPage_->deviceSettingsChanged();
        break;
    case MirrorPart::timingLists:
        outputPage_->listLoaded();
        inputsPage_->listLoaded();
        break;
    case MirrorPart::outputTiming:
        outputPage_->outputTimingChanged();
        break;
    case MirrorPart::inputTiming:
        inputsPage_->windowTimingRead();
        break;
    case MirrorPart::descriptions:
        virtualScreenPage_->descriptionsLoaded();
        break;
    case MirrorPart::windows:
        virtualScreenPage_->redrawWindowControls();
        break;
    }
}

void MainWindow::stepProgress()
{
    onThreadOf(this, [this] { terminal_->stepProgress(); });
}

void MainWindow::setProgressPosition(int position)
{
    onThreadOf(this, [this, position] { terminal_->setProgressPosition(position); });
}

void MainWindow::setProgressStep(int step)
{
    onThreadOf(this, [this, step] { terminal_->setProgressStep(step); });
}

void MainWindow::showProgressText(const std::string& text)
{
    onThreadOf(this, [this, text] { terminal_->showProgressText(text); });
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::done(int result)
{
    // The next start opens where the operator left the window. A panel that never reached a
    // device creates no ini file for it.
    Profile& profile = session_.profile();
    const bool saving = session_.app().connected() || std::filesystem::exists(profile.path());
    if (saving && !isMinimized() && !writeWindowPlace(profile, geometry()))
        qWarning("kivo: %s", profile.lastWriteError().c_str());
    finish();
    session_.app().shutdown();
    QDialog::done(result);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is an ordinary key here; leaving the panel takes Exit or the close box.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // What the line says takes the notice's place.
    if (!lineStatus_->text().isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(readableInk(noticeColour, palette()));
    const int top = height() * 15 / 16;
    painter.drawText(QRect(noticeLeft, top, width() - noticeLeft, height() - top),
                     Qt::AlignLeft | Qt::AlignTop, qtString(StringId::mainWindowNotice));
}

} // namespace kivo::gui
