// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/presentations/PresentationPage.h"

#include "gui/app/CheckedEdit.h"
#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/app/ReadableInk.h"
#include "gui/app/SharedFont.h"
#include "gui/app/WaitCursor.h"
#include "gui/presentations/PresentationPageIds.h"
#include "gui/screen/CanvasWidget.h"

#include "core/app/KeyState.h"
#include "core/app/Prompter.h"
#include "core/panel/PanelSession.h"
#include "core/presentations/CommandScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace kivo::gui {
namespace {

namespace ids = presentationPageIds;

// Seven digits caps the hold-time box at 9999999, the largest number it can take.
constexpr int holdTimeCharacters = 7;
// Pixels added to the measured caption width of each player button.
constexpr int playerButtonPadding = 16;
// Point size of the bold italic typewriter font used by the state and notes label.
constexpr int infoPointSize = 10;
// The wanted ink for the info label; it passes through readableInk with the label's palette before
// it is used.
const QColor infoColour(0, 0, 170);

// One caption per window button, read at index number minus one when createControlGroup builds the
// buttons.
constexpr std::array<StringId, PresentationPage::windowButtons> windowCaptions{
    StringId::window1Caption,  StringId::window2Caption, StringId::window3Caption,
    StringId::window4Caption,  StringId::window5Caption, StringId::window6Caption,
    StringId::window7Caption,  StringId::window8Caption, StringId::window9Caption,
    StringId::window10Caption,
};

// The player buttons' captions keep their two lines apart with a carriage return.
QString twoLines(StringId caption)
{
    QString text = qtString(caption);
    // Qt breaks a button caption on a line feed, not on a carriage return.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

CheckedEdit* makeEdit(int id, CheckedEdit::Mode mode, int maxLength, QWidget* parent)
{
    // The id goes both to the CheckedEdit itself and through withId to the widget.
    auto* edit = withId(new CheckedEdit(id, mode, parent), id);
    edit->setMaxLength(maxLength);
    return edit;
}

// The list shows `names` with `current` chosen; it is filled again only when they differ, so
// an unchanged list keeps its scroll position.
void showList(QListWidget& list, const std::vector<std::string>& names, int current)
{
    // The texts the list should show, in store order.
    QStringList wanted;
    for (const std::string& name : names)
        wanted << qtText(name);
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text();
    // The whole lists are compared, so a rename, a reorder or a removal refills; three unchanged
    // names leave the list and its scroll alone.
    if (shown != wanted) {
        list.clear();
        list.addItems(wanted);
    }
    // A current of -1 (nothing chosen) or one past the rows leaves no current row and no
    // selection; setCurrentRow(-1) still emits currentRowChanged, so callers set filling_ around
    // this.
    if (current >= 0 && current < list.count()) {
        list.setCurrentRow(current);
    } else {
        list.setCurrentRow(-1);
        list.clearSelection();
    }
}

// Puts the panel's text into a box; the box then counts as not typed in.
void showBox(QLineEdit& box, const std::string& text)
{
    const QString wanted = qtText(text);
    // Setting equal text again would move the cursor to the end while the operator works in the
    // box.
    if (box.text() != wanted)
        box.setText(wanted);
}

} // namespace

// The references are taken from the session once; the core objects outlive nothing here and are
// only read or stepped by the page.
PresentationPage::PresentationPage(PanelSession& session, VirtualScreen& screen, QWidget* parent)
    : PropertyPage(StringId::presentationEngineCaption, helpContextId, parent), session_(session),
      mirror_(session.mirror()), app_(session.app()), keys_(session.seams().keys),
      prompter_(session.seams().prompter), store_(session.presentations()),
      display_(session.shotDisplay()), player_(session.player()), editor_(session.editor())
{
    // The widgets must exist before showAll, which reaches every one of them.
    layOut(session, screen);
    // The page starts in building; onSetActive picks the real state each time the page is shown.
    player_.setState(PlayerState::building);
    showAll();
    // The player's clock beats as long as the page lives; a tick does nothing unless it plays.
    playerTimer_.setInterval(playerIntervalMs);
    connect(&playerTimer_, &QTimer::timeout, this, &PresentationPage::playerTick);
    playerTimer_.start();
}

// Canvas top left over the control group; the presentation and shot columns each span both rows to
// the right.
void PresentationPage::layOut(PanelSession& session, VirtualScreen& screen)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(createCanvasGroup(session, screen), 0, 0);
    grid->addWidget(createControlGroup(), 1, 0);
    grid->addLayout(createPresentationColumn(), 0, 1, 2, 1);
    grid->addLayout(createShotColumn(), 0, 2, 2, 1);
    // The canvas takes all spare height and width; the columns keep their natural size.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

QGroupBox* PresentationPage::createCanvasGroup(PanelSession& session, VirtualScreen& screen)
{
    auto* group = withId(new QGroupBox(this), ids::canvasGroup);
    canvas_ = new CanvasWidget(session, screen, group);
    // The canvas asks the player each time, not once, whether it plays.
    canvas_->setPlaying([this] { return player_.playing(); });
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(canvas_);
    // A double-click or a drag can switch or restack windows: their buttons follow.
    connect(canvas_, &CanvasWidget::windowsChanged, this, &PresentationPage::showWindowButtons);
    // A switch asked on the canvas takes the same path as a window button, with the same window
    // number.
    connect(canvas_, &CanvasWidget::switchAsked, this, &PresentationPage::windowButtonClicked);
    return group;
}

// Player buttons are parented to controlGroup_, so createControlGroup sets that before calling
// here.
QPushButton* PresentationPage::addPlayerButton(StringId caption, int id, void (Player::*step)())
{
    auto* button = withId(new QPushButton(twoLines(caption), controlGroup_), id);
    button->setAutoDefault(false);
    // Six in a row under the canvas: as narrow as their captions allow, not the style's width.
    button->setMinimumWidth(
        button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
        playerButtonPadding);
    // The member pointer is captured by value; each click runs that step through playerStep.
    connect(button, &QPushButton::clicked, this, [this, step] { playerStep(step); });
    return button;
}

QGroupBox* PresentationPage::createControlGroup()
{
    // Assigned first: addPlayerButton and the widgets below use controlGroup_ as their parent.
    controlGroup_ = withId(new QGroupBox(qtString(StringId::presentationControlGroup), this),
                           ids::controlGroup);
    // Field order rewind to fast is also the left-to-right order, since playerButtonList returns
    // them in it.
    playerButtons_ = {
        addPlayerButton(StringId::rewindCaption, ids::rewind, &Player::rewind),
        addPlayerButton(StringId::previousCaption, ids::previous, &Player::previous),
        addPlayerButton(StringId::pauseCaption, ids::pause, &Player::pause),
        addPlayerButton(StringId::nextCaption, ids::next, &Player::next),
        addPlayerButton(StringId::playCaption, ids::play, &Player::play),
        addPlayerButton(StringId::fastCaption, ids::fast, &Player::fast),
    };
    auto* players = new QHBoxLayout;
    for (QPushButton* button : playerButtonList())
        players->addWidget(button);

    // Typewriter face so the state text lines up the same way on every redraw.
    info_ = withId(new QLabel(controlGroup_), ids::info);
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(infoPointSize);
    font.setBold(true);
    font.setItalic(true);
    info_->setFont(font);
    // The state, and below it what the operator should know about the shot shown.
    info_->setWordWrap(true);
    QPalette palette = info_->palette();
    palette.setColor(QPalette::WindowText, readableInk(infoColour, palette));
    info_->setPalette(palette);

    progressBar_ = withId(new QProgressBar(controlGroup_), ids::progress);
    // Percent; showPlayerControls clamps the player's figure into this range.
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    // The bar keeps its room while hidden, so the controls below do not jump at Play.
    QSizePolicy kept = progressBar_->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    progressBar_->setSizePolicy(kept);

    auto* windows = new QHBoxLayout;
    windows->setSpacing(2);
    // Buttons are numbered from 1; index i holds window i + 1, and the number is what reaches
    // windowButtonClicked.
    for (int i = 0; i < windowButtons; ++i) {
        const int number = i + 1;
        auto* button =
            withId(new QPushButton(qtString(windowCaptions.at(static_cast<std::size_t>(i))),
                                   controlGroup_),
                   ids::windowButton(number));
        button->setAutoDefault(false);
        // Wide enough for the sample text "10d" plus 12 pixels, so the buttons can sit tight side
        // by side.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("10d")) +
                                12);
        // Minimum lets a button grow but never shrink below that width; the height stays fixed.
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        windowButtons_.at(static_cast<std::size_t>(i)) = button;
        windows->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, number] { windowButtonClicked(number); });
    }

    auto* layout = new QVBoxLayout(controlGroup_);
    layout->addLayout(players);
    layout->addWidget(info_);
    layout->addWidget(progressBar_);
    layout->addLayout(windows);
    return controlGroup_;
}

QPushButton* PresentationPage::addButton(StringId caption, int id,
                                         void (PresentationEditor::*step)())
{
    // Every editing button runs its step through edit, so the page is drawn again after it.
    auto* button = withId(new QPushButton(qtString(caption), this), id);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, step] { edit(step); });
    return button;
}

QLayout* PresentationPage::createPresentationColumn()
{
    presentationCount_ = withId(new QLabel(this), ids::presentationCount);
    // The name can be no longer than the store accepts.
    presentationName_ = makeEdit(ids::presentationName, CheckedEdit::Mode::routed,
                                 static_cast<int>(PresentationStore::maxNameLength), this);
    presentations_ = withId(new QListWidget(this), ids::presentationList);
    presentationName_->setAccessibleName(qtString(StringId::presentationNameName));
    presentations_->setAccessibleName(qtString(StringId::presentationListName));
    renamePresentation_ = addButton(StringId::renamePresentationCaption, ids::renamePresentation,
                                    &PresentationEditor::renamePresentation);
    addPresentation_ = addButton(StringId::addPresentationCaption, ids::addPresentation,
                                 &PresentationEditor::addPresentation);
    copyPresentation_ = addButton(StringId::copyPresentationCaption, ids::copyPresentation,
                                  &PresentationEditor::copyPresentation);
    removePresentation_ = addButton(StringId::removePresentationCaption, ids::removePresentation,
                                    &PresentationEditor::removePresentation);
    loop_ = withId(new QCheckBox(qtString(StringId::loopCaption), this), ids::loop);
    saveAs_ = withId(new QPushButton(qtString(StringId::saveAsInitialCaption), this), ids::saveAs);
    saveAs_->setAutoDefault(false);
    saveAs_->setFont(sharedFont());

    // textEdited fires only on typing, never on setText, so showBox does not mark the box as
    // typed. The flag true here, false in showCurrentShotInBoxes, tells typed text from the
    // panel's.
    connect(presentationName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.presentationName = {text.toStdString(), true};
        // Only the buttons are redrawn: a full showAll would write the editor's text back into the
        // box being typed in.
        showEditingButtons();
    });
    // Also fires when the page refills the list; presentationChosen ignores those while filling_
    // is set.
    connect(presentations_, &QListWidget::currentRowChanged, this,
            &PresentationPage::presentationChosen);
    connect(presentations_, &QListWidget::itemDoubleClicked, this,
            [this] { playerStep(&Player::play); });
    // clicked, unlike toggled, is not emitted by setChecked in showBoxes, so a redraw does not
    // call loopClicked.
    connect(loop_, &QCheckBox::clicked, this, &PresentationPage::loopClicked);
    connect(saveAs_, &QPushButton::clicked, this, &PresentationPage::saveAsClicked);

    auto* buttons = new QGridLayout;
    buttons->addWidget(renamePresentation_, 0, 0);
    buttons->addWidget(addPresentation_, 0, 1);
    buttons->addWidget(copyPresentation_, 1, 0);
    buttons->addWidget(removePresentation_, 1, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(presentationCount_);
    column->addWidget(presentationName_);
    // The list takes the column's spare height.
    column->addWidget(presentations_, 1);
    column->addLayout(buttons);
    column->addWidget(loop_);
    column->addWidget(saveAs_);
    return column;
}

QLayout* PresentationPage::createShotColumn()
{
    shotCount_ = withId(new QLabel(this), ids::shotCount);
    shotName_ = makeEdit(ids::shotName, CheckedEdit::Mode::routed,
                         static_cast<int>(Shot::maxNameLength), this);
    holdTime_ = makeEdit(ids::holdTime, CheckedEdit::Mode::routedNumber, holdTimeCharacters, this);
    // Digits only; the empty box passes too, so the hold time can be cleared. No sign or decimal
    // point can be typed.
    holdTime_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), holdTime_));
    shots_ = withId(new QListWidget(this), ids::shotList);
    shotName_->setAccessibleName(qtString(StringId::shotNameName));
    holdTime_->setAccessibleName(qtString(StringId::holdTimeName));
    shots_->setAccessibleName(qtString(StringId::shotListName));
    renameShot_ =
        addButton(StringId::renameShotCaption, ids::renameShot, &PresentationEditor::renameShot);
    addShot_ = addButton(StringId::addShotCaption, ids::addShot, &PresentationEditor::addShot);
    copyShot_ = addButton(StringId::copyShotCaption, ids::copyShot, &PresentationEditor::copyShot);
    removeShot_ =
        addButton(StringId::removeShotCaption, ids::removeShot, &PresentationEditor::removeShot);
    assign_ = addButton(StringId::assignCaption, ids::assign, &PresentationEditor::assign);
    up_ = addButton(StringId::upCaption, ids::up, &PresentationEditor::moveShotUp);
    down_ = addButton(StringId::downCaption, ids::down, &PresentationEditor::moveShotDown);

    connect(shotName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.shotName = {text.toStdString(), true};
        showEditingButtons();
    });
    connect(holdTime_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.holdTime = text.toStdString(); });
    connect(shots_, &QListWidget::currentRowChanged, this, &PresentationPage::shotChosen);

    auto* hold = new QHBoxLayout;
    hold->addWidget(holdTime_, 1);
    hold->addWidget(new QLabel(qtString(StringId::holdTimeUnit), this));
    auto* buttons = new QGridLayout;
    buttons->addWidget(renameShot_, 0, 0);
    buttons->addWidget(addShot_, 0, 1);
    buttons->addWidget(copyShot_, 1, 0);
    buttons->addWidget(removeShot_, 1, 1);
    // Assign spans both columns of its row.
    buttons->addWidget(assign_, 2, 0, 1, 2);
    buttons->addWidget(up_, 3, 0);
    buttons->addWidget(down_, 3, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(shotCount_);
    column->addWidget(shotName_);
    column->addLayout(hold);
    column->addWidget(shots_, 1);
    column->addLayout(buttons);
    return column;
}

// Same order as the fields of PlayerButtonWidgets.
std::array<QPushButton*, 6> PresentationPage::playerButtonList() const
{
    const PlayerButtonWidgets& b = playerButtons_;
    return {b.rewind, b.previous, b.pause, b.next, b.play, b.fast};
}

bool PresentationPage::presentationIsChosen() const
{
    // currentPresentation is -1 when nothing is chosen, and may stand past the end after the store
    // shrinks.
    return store_.currentPresentation >= 0 && store_.currentPresentation < store_.count();
}

bool PresentationPage::shotIsShown() const
{
    // A chosen shot does not count while there is no presentation or while building.
    return presentationIsChosen() && store_.currentShot >= 0 &&
           store_.currentShot < store_.shotCount(store_.currentPresentation) &&
           player_.state() != PlayerState::noPresentation &&
           player_.state() != PlayerState::building;
}

// The state follows the store: no presentation chosen gives noPresentation, one chosen without a
// shot gives building, else paused, so coming back never resumes play.
void PresentationPage::onSetActive()
{
    if (!presentationIsChosen())
        player_.setState(PlayerState::noPresentation);
    else if (store_.currentShot < 0)
        player_.setState(PlayerState::building);
    else
        player_.setState(PlayerState::paused);
    showAll();
}

void PresentationPage::onKillActive()
{
    // Nobody watches a hidden page: what plays stands still where it is.
    if (player_.playing())
        player_.pause();
    showAll();
}

// Emptying the lists first, under filling_, makes showList refill them even when the reloaded
// names match the old ones, and keeps the clears from choosing row -1.
void PresentationPage::presentationsLoaded()
{
    filling_ = true;
    presentations_->clear();
    shots_->clear();
    filling_ = false;
    showAll();
}

bool PresentationPage::presentationNameCommitted(CheckedEdit& box)
{
    // Tab only moves on.
    if (box.tabPressed())
        return true;
    // Enter adds when adding is allowed, else renames the chosen presentation.
    edit(editor_.buttons().addPresentation ? &PresentationEditor::addPresentation
                                           : &PresentationEditor::renamePresentation);
    return true;
}

bool PresentationPage::shotNameCommitted(CheckedEdit& box)
{
    if (box.tabPressed())
        return true;
    edit(&PresentationEditor::commitShotName);
    return true;
}

bool PresentationPage::holdTimeCommitted(CheckedEdit& box)
{
    // Enter or Tab in an untouched box does nothing and lets the focus move.
    if (!box.isModified())
        return true;
    editor_.commitHoldTime();
    // The editor asks for focus back on the box when it refuses the value; read before showAll,
    // whose moveFocus resets focus to unchanged.
    const bool refused = editor_.focus == EditorFocus::holdTime;
    // Cleared before showAll so the next Enter without typing is ignored.
    box.setModified(false);
    showAll();
    // A refused value keeps the focus in the box.
    return !refused;
}

void PresentationPage::act(RequestRunner::Work work, std::function<void()> then)
{
    // The outcome is not looked at; `then` runs after the request, whether it did its work or not.
    session_.requests().run(std::move(work),
                            [then = std::move(then)](const RequestOutcome&) { then(); });
}

void PresentationPage::playerTick()
{
    // A tick while another request runs is dropped, not queued, so ticks do not pile up behind a
    // slow device.
    if (!player_.playing() || session_.requestUnderWay())
        return;
    // Shot and state before the tick, to see afterwards what it changed.
    const int shot = store_.currentShot;
    const PlayerState state = player_.state();
    act([this] { player_.tick(); },
        [this, shot, state] {
            // Say the tick moves from shot 2 to 3 or from playing to paused: boxes and all
            // controls are drawn. Otherwise only the player controls are, which moves the progress
            // bar.
            if (store_.currentShot != shot || player_.state() != state) {
                showCurrentShotInBoxes();
                showAll();
            } else {
                showPlayerControls();
            }
        });
}

void PresentationPage::edit(void (PresentationEditor::*step)())
{
    // bind_front makes a call of the editor's step on editor_.
    act(std::bind_front(step, &editor_), [this] { showAll(); });
}

void PresentationPage::playerStep(void (Player::*step)())
{
    act(std::bind_front(step, &player_), [this] {
        showCurrentShotInBoxes();
        showAll();
    });
}

void PresentationPage::presentationChosen(int row)
{
    if (filling_)
        return;
    // row is -1 when the list loses its current row.
    act([this, row] { editor_.choosePresentation(row); }, [this] { showAll(); });
}

void PresentationPage::shotChosen(int index)
{
    if (filling_)
        return;
    act([this, index] { editor_.chooseShot(index); },
        [this] {
            showCurrentShotInBoxes();
            showAll();
        });
}

void PresentationPage::windowButtonClicked(int number)
{
    // Alt is read at the click, not when the request runs later.
    const bool alt = keys_.altHeld();
    act([this, number, alt] { display_.toggleWindow(number, alt); }, [this] { showAll(); });
}

void PresentationPage::loopClicked(bool on)
{
    // Loop is set on the player directly; nothing goes to the device, so act is not used.
    player_.setLoop(on);
    showAll();
}

void PresentationPage::saveAsClicked()
{
    if (!presentationIsChosen()) {
        prompter_.tell(std::string(loadString(StringId::selectPresentationFirst)));
        return;
    }
    const Presentation& presentation = store_.at(store_.currentPresentation);
    // Empty when no script file name can be made from the presentation's name.
    const auto fileName = scriptFileName(presentation.name);
    if (!fileName) {
        prompter_.tell(std::string(loadString(StringId::noScriptFileName)));
        return;
    }
    std::error_code error;
    // If the working directory cannot be read, the bare file name is used and shown.
    const std::filesystem::path directory = std::filesystem::current_path(error);
    const std::filesystem::path path =
        error ? std::filesystem::path(*fileName) : directory / *fileName;
    const std::string shown = path.string();
    // Anything but Yes cancels without writing.
    if (prompter_.ask(formatString(StringId::exportQuestion, shown.c_str()),
                      Prompter::Buttons::yesNo, Prompter::Icon::question,
                      {}) != Prompter::Answer::yes)
        return;
    std::string failure;
    {
        // The wait cursor lasts only for the write, and is gone before any message box.
        const WaitCursor wait;
        // The returned text is empty on success and says what failed otherwise.
        failure = writeCommandScript(path, commandScript(presentation, mirror_));
    }
    if (failure.empty())
        prompter_.tell(formatString(StringId::exportDone, shown.c_str()));
    else
        prompter_.ask(formatString(StringId::exportFailed, shown.c_str(), failure.c_str()),
                      Prompter::Buttons::ok, Prompter::Icon::warning, {});
}

// The shot the player stands on or shows: its name and hold time go to the shot boxes.
void PresentationPage::showCurrentShotInBoxes()
{
    if (!shotIsShown())
        return;
    const Shot& shot = store_.shot(store_.currentPresentation, store_.currentShot);
    editor_.shotName = {shot.name, false};
    // A time below Shot::minMsecs shows an empty box; say msecs 0 gives "".
    editor_.holdTime = shot.msecs >= Shot::minMsecs ? std::to_string(shot.msecs) : std::string();
}

void PresentationPage::showAll()
{
    // Lists first, then boxes and buttons, so enabled states are set before moveFocus; a disabled
    // widget cannot take the focus.
    showLists();
    showBoxes();
    showEditingButtons();
    showPlayerControls();
    showWindowButtons();
    // The canvas may show another shot or window order after any step.
    canvas_->refresh();
    moveFocus();
}

void PresentationPage::showLists()
{
    // Both lists are filled under filling_, so their selection signals reach no chooser.
    filling_ = true;
    std::vector<std::string> names;
    for (int row = 0; row < store_.count(); ++row)
        names.push_back(store_.at(row).name);
    // Rows and store indices match, so currentPresentation is the row to choose.
    showList(*presentations_, names, store_.currentPresentation);
    std::vector<std::string> shotNames;
    if (presentationIsChosen())
        for (const Shot& shot : store_.at(store_.currentPresentation).shots)
            shotNames.push_back(shot.name);
    showList(*shots_, shotNames, store_.currentShot);
    filling_ = false;
    // Count labels come from the editor as ready text.
    presentationCount_->setText(qtText(editor_.presentationCountLabel()));
    shotCount_->setText(qtText(editor_.shotCountLabel()));
}

void PresentationPage::showBoxes()
{
    showBox(*presentationName_, editor_.presentationName.text);
    showBox(*shotName_, editor_.shotName.text);
    showBox(*holdTime_, editor_.holdTime);
    saveAs_->setText(qtText(editor_.saveAsCaption()));
    // The store's loop flag wins over the box's own state.
    loop_->setChecked(store_.loop());
}

void PresentationPage::showEditingButtons()
{
    // Read once; the editor decides every enabled state below.
    const EditorButtons b = editor_.buttons();
    renamePresentation_->setEnabled(b.renamePresentation);
    addPresentation_->setEnabled(b.addPresentation);
    copyPresentation_->setEnabled(b.copyPresentation);
    removePresentation_->setEnabled(b.removePresentation);
    presentationName_->setEnabled(b.presentationName);
    shotName_->setEnabled(b.shotName);
    holdTime_->setEnabled(b.holdTime);
    saveAs_->setEnabled(b.saveAs);
    renameShot_->setEnabled(b.renameShot);
    addShot_->setEnabled(b.addShot);
    copyShot_->setEnabled(b.copyShot);
    removeShot_->setEnabled(b.removeShot);
    assign_->setEnabled(b.assign);
    up_->setEnabled(b.up);
    down_->setEnabled(b.down);
}

void PresentationPage::showPlayerControls()
{
    const auto buttons = playerButtonList();
    // Taken before any button is disabled, because Qt moves the focus away from a widget as it is
    // disabled.
    QWidget* focused = QApplication::focusWidget();
    const bool playerFocused = std::find(buttons.begin(), buttons.end(), focused) != buttons.end();
    const PlayerButtons b = player_.buttons();
    const PlayerButtonWidgets& w = playerButtons_;
    w.rewind->setEnabled(b.rewind);
    w.previous->setEnabled(b.previous);
    w.pause->setEnabled(b.pause);
    w.next->setEnabled(b.next);
    w.play->setEnabled(b.play);
    w.fast->setEnabled(b.fast);
    // A player button that can no longer be pressed hands the focus to the one that most
    // likely comes next.
    if (playerFocused && !focused->isEnabled()) {
        // Paused with Play allowed focuses Play; paused without it, say at the end, focuses
        // Rewind; any other state focuses Pause.
        if (player_.state() == PlayerState::paused)
            (b.play ? w.play : w.rewind)->setFocus();
        else
            w.pause->setFocus();
    }
    const std::string text = infoText();
    info_->setText(qtText(text));
    // A wrapped label asks the layout for one line only; the notes below the state need all
    // of theirs. Its width means something only once the page is laid out and shown.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // Before the page is shown the label's width is meaningless, so only the line count is used.
    const int wrapped = info_->isVisible() ? info_->heightForWidth(info_->width()) : 0;
    info_->setMinimumHeight(std::max(lines * info_->fontMetrics().lineSpacing(), wrapped));
    progressBar_->setValue(std::clamp(player_.progressPercent(), 0, 100));
    // Hidden unless playing; its kept size stops the layout from moving.
    progressBar_->setVisible(player_.state() == PlayerState::playing);
}

std::string PresentationPage::infoText() const
{
    std::string text = player_.infoText();
    const std::string shotNotes = shotIsShown() ? display_.notes() : std::string();
    // Shot notes come before the store's ignored note; empty ones add no line, so "Paused" with no
    // notes stays one line.
    for (const std::string& note : {shotNotes, store_.ignoredNote()})
        if (!note.empty())
            text += "\n" + note;
    return text;
}

void PresentationPage::showWindowButtons()
{
    // The mirror's count is bounded by DeviceMirror::maxWindows; buttons past the count are
    // hidden.
    const int count = static_cast<int>(std::min(mirror_.windowCount, DeviceMirror::maxWindows));
    for (int number = 1; number <= windowButtons; ++number) {
        QPushButton* button = windowButtons_.at(static_cast<std::size_t>(number - 1));
        button->setVisible(number <= count);
        // While playing the windows follow the shots, so no window can be switched by hand.
        button->setEnabled(!player_.playing());
        // Until the device has been read, the labels would describe windows nobody knows.
        if (app_.idle)
            button->setText(qtText(display_.buttonLabel(number)));
    }
    if (app_.idle)
        controlGroup_->setTitle(qtText(display_.groupTitle()));
}

void PresentationPage::moveFocus()
{
    QWidget* target = nullptr;
    // Each value names the widget the editor asks for; unchanged leaves the focus alone.
    switch (editor_.focus) {
    case EditorFocus::unchanged:
        return;
    case EditorFocus::presentationName:
        target = presentationName_;
        break;
    case EditorFocus::presentationList:
        target = presentations_;
        break;
    case EditorFocus::shotName:
        target = shotName_;
        break;
    case EditorFocus::shotList:
        target = shots_;
        break;
    case EditorFocus::holdTime:
        target = holdTime_;
        break;
    case EditorFocus::upButton:
        target = up_;
        break;
    case EditorFocus::downButton:
        target = down_;
        break;
    }
    // Reset before the focus moves, so each request moves the focus once only.
    editor_.focus = EditorFocus::unchanged;
    target->setFocus();
    // A name box is focused to be typed over.
    if (auto* box = qobject_cast<QLineEdit*>(target))
        box->selectAll();
}

} // namespace kivo::gui
