// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/inputs/InputsPage.h"

#include "gui/app/CheckedEdit.h"
#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/inputs/AdjustInputDialog.h"
#include "gui/inputs/InputTimingDialog.h"
#include "gui/inputs/InputsPageIds.h"
#include "gui/timing/DropDownList.h"
#include "gui/timing/TimingListView.h"
#include "gui/timing/TimingPageControls.h"

#include "core/panel/PanelSession.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace kivo::gui {
namespace {

namespace ids = inputsPageIds;

// Index of the RGB radio in typeCaptions and typeButtons_. It gets no click handler, and draw
// keeps it disabled, so it only shows the state.
constexpr int rgbTypeIndex = 3;

// Captions in the order of the type buttons and their ids, composite first. Indexes 0 to 2 are
// cast straight to InputConnector on a click, so this order must match that enum's.
constexpr std::array<StringId, 4> typeCaptions{StringId::compositeCaption, StringId::svideoCaption,
                                               StringId::autoInputCaption, StringId::rgbCaption};

} // namespace

// The list's drop-down and close-up reach the model and redraw at once, with no request. A chosen
// row goes through act and waits its turn on the request line.
InputsPage::InputsPage(PanelSession& session, QWidget* parent)
    : PropertyPage(StringId::quadrixInputsCaption, helpContextId, parent), session_(session),
      model_(session.inputsPage()), listView_(new TimingListView(this))
{
    layOut();
    DropDownList& list = listView_->rows();
    connect(&list, &DropDownList::droppedDown, this, [this] {
        model_.dropDown();
        draw();
    });
    connect(&list, &DropDownList::closedUp, this, [this] {
        model_.closeUp();
        draw();
    });
    connect(&list, &QComboBox::activated, this,
            [this](int row) { act([this, row] { model_.choose(row); }); });
    // Single-shot: each start arms one tick, and refreshTimerFired re-arms it itself when it has
    // to wait.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(refreshDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &InputsPage::refreshTimerFired);
    drawWindowButtons();
    draw();
}

void InputsPage::layOut()
{
    locked_ = withId(new QCheckBox(qtString(StringId::lockedCaption), this), ids::locked);
    // It shows what the device says; the operator cannot change it.
    locked_->setEnabled(false);
    loadImageSettings_ = withId(new QCheckBox(qtString(StringId::loadImageSettingsCaption), this),
                                ids::loadImageSettings);
    // The check box writes the model field directly, with no request and no redraw.
    connect(loadImageSettings_, &QCheckBox::toggled, this,
            [this](bool on) { model_.loadImageSettings = on; });
    delete_ = makePageButton(StringId::deleteSettingCaption, ids::deleteSetting, this);
    // Delete goes through act like the other steps that talk to the device.
    connect(delete_, &QPushButton::clicked, this, [this] { act([this] { model_.remove(); }); });
    auto* checks = new QVBoxLayout;
    checks->addWidget(createTypeGroup());
    checks->addWidget(locked_);
    checks->addWidget(loadImageSettings_);
    checks->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(createWindowGroup(), 1);
    top->addLayout(checks);
    auto* middle = new QHBoxLayout;
    middle->addWidget(createAddGroup(), 1);
    middle->addWidget(createTimingGroup());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(createSourceGroup());
    bottom->addStretch(1);
    bottom->addWidget(delete_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listView_);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addStretch(1);
}

QGroupBox* InputsPage::createWindowGroup()
{
    auto* group = new QGroupBox(qtString(StringId::selectWindowGroup), this);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    // Buttons fill columns top to bottom. With 10 buttons rows is 5, so i = 7 (window 8) sits at
    // row 2, column 1.
    constexpr int rows = windowButtons / 2;
    for (int i = 0; i < windowButtons; ++i) {
        auto* button = withId(new QRadioButton(group), ids::firstWindowButton + i);
        windowButtons_.at(static_cast<std::size_t>(i)) = button;
        layout->addWidget(button, i % rows, i / rows);
        // Window numbers are 1-based: button index i chooses window i + 1.
        connect(button, &QRadioButton::clicked, this,
                [this, number = i + 1] { act([this, number] { model_.chooseWindow(number); }); });
    }
    return group;
}

QGroupBox* InputsPage::createTypeGroup()
{
    auto* group = new QGroupBox(qtString(StringId::inputTypeGroup), this);
    auto* layout = new QVBoxLayout(group);
    for (int i = 0; i < static_cast<int>(typeButtons_.size()); ++i) {
        auto* button =
            withId(new QRadioButton(qtString(typeCaptions.at(static_cast<std::size_t>(i))), group),
                   ids::firstType + i);
        typeButtons_.at(static_cast<std::size_t>(i)) = button;
        layout->addWidget(button);
        // The RGB radio is laid out but never connected.
        if (i == rgbTypeIndex)
            continue;
        connect(button, &QRadioButton::clicked, this, [this, i] {
            act([this, i] { model_.chooseConnector(static_cast<InputConnector>(i)); });
        });
    }
    return group;
}

QGroupBox* InputsPage::createAddGroup()
{
    const AddGroup controls =
        gui::createAddGroup(StringId::inputAddGroup, ids::number, StringId::inputNameLabel, this);
    addGroup_ = controls.group;
    number_ = controls.number;
    name_ = controls.name;
    connect(controls.add, &QPushButton::clicked, this, &InputsPage::addClicked);
    return addGroup_;
}

QGroupBox* InputsPage::createTimingGroup()
{
    const TimingGroup controls =
        gui::createTimingGroup(StringId::inputTimingGroup, ids::interactiveAdjustment, this);
    interactiveAdjustment_ = controls.interactiveAdjustment;
    advanced_ = controls.advanced;
    // The dialogs talk to the device while they run; timer 5 waits for them.
    connect(interactiveAdjustment_, &QPushButton::clicked, this, [this] {
        // The dialog is built on the stack and runs to its end inside runDialog. currentWindow is
        // read when the button is clicked.
        runDialog([this] { AdjustInputDialog(session_, model_.currentWindow(), this).run(); });
    });
    connect(advanced_, &QPushButton::clicked, this, [this] {
        runDialog([this] { InputTimingDialog(session_, model_.currentWindow(), this).run(); });
    });
    return controls.group;
}

QGroupBox* InputsPage::createSourceGroup()
{
    return createListSourceGroup(this, [this](bool fromDevice) {
        // fromDevice picks where the list comes from; the load goes through act like the other
        // device steps.
        act([this, fromDevice] { model_.loadList(fromDevice); });
    });
}

void InputsPage::onSetActive()
{
    inFront_ = true;
    // The refresh is armed only when activate says so. The window buttons and add boxes are drawn
    // here as well, since draw covers neither.
    if (model_.activate())
        refreshTimer_.start();
    drawWindowButtons();
    drawAddBoxes();
    draw();
}

void InputsPage::onKillActive() { inFront_ = false; }

void InputsPage::refreshTimerFired()
{
    // The timer may fire while a dialog waits for the device or a request runs; its own
    // exchange waits for that one to end.
    if (dialogOpen_ || session_.requestUnderWay()) {
        // Re-arming waits another refreshDelayMs (100 ms) and tries again, until neither a dialog
        // nor a request is under way.
        refreshTimer_.start();
        return;
    }
    // inFront_ is captured when the tick fires, not when the step later runs.
    act([this, inFront = inFront_] { model_.refreshTiming(inFront); });
}

void InputsPage::act(RequestRunner::Work step, std::function<void()> then)
{
    // A click while another request runs is dropped, as one made while the device is busy.
    session_.requests().run(std::move(step), [this, then = std::move(then)](const RequestOutcome&) {
        // The outcome is not looked at: the page redraws whether the step succeeded or failed,
        // then the follow-up runs.
        draw();
        if (then)
            then();
    });
}

void InputsPage::runDialog(const std::function<void()>& dialog)
{
    // The flag is set only for the synchronous run of dialog, so a refresh tick that fires during
    // the dialog's own device exchanges waits.
    dialogOpen_ = true;
    dialog();
    dialogOpen_ = false;
    // Draws whatever state the dialog left in the model.
    draw();
}

void InputsPage::windowTimingRead()
{
    // The model is told whether the page is in front when the read arrives.
    model_.windowTimingRead(inFront_);
    draw();
}

void InputsPage::listLoaded() { draw(); }

void InputsPage::addClicked()
{
    // The texts are copied at the click, so typing while the request waits does not change it.
    // Afterwards the boxes show the model's texts and the focus goes to the box the model flagged.
    act([this, number = number_->text().toStdString(),
         name = name_->text().toStdString()] { model_.add(number, name); },
        [this] {
            drawAddBoxes();
            moveFocus();
        });
}

void InputsPage::drawWindowButtons()
{
    for (int number = 1; number <= windowButtons; ++number) {
        // Numbers 1 to 10 index the array at number - 1.
        QRadioButton& button = *windowButtons_.at(static_cast<std::size_t>(number - 1));
        button.setText(QString::fromStdString(model_.windowButtonCaption(number)));
        button.setVisible(model_.windowButtonShown(number));
    }
}

void InputsPage::draw()
{
    const InputWindowView view = model_.view();
    // currentWindow must be 1 to windowButtons, or at() throws.
    windowButtons_.at(static_cast<std::size_t>(model_.currentWindow() - 1))->setChecked(true);
    listView_->showRows(model_.rows(), model_.shownRow);
    // One flag enables the list, the add group and the timing buttons, and shows both check boxes.
    const bool rgb = model_.settingsEnabled();
    for (QWidget* control :
         std::initializer_list<QWidget*>{listView_, addGroup_, interactiveAdjustment_, advanced_})
        control->setEnabled(rgb);
    for (std::size_t i = 0; i < typeButtons_.size(); ++i)
        typeButtons_.at(i)->setEnabled(i != rgbTypeIndex && view.videoConnectorsEnabled);
    // typeRadio must be an index from 0 to 3, or at() throws.
    typeButtons_.at(static_cast<std::size_t>(view.typeRadio))->setChecked(true);
    locked_->setChecked(view.locked);
    locked_->setVisible(rgb);
    loadImageSettings_->setVisible(rgb);
    delete_->setEnabled(model_.deleteEnabled());
}

void InputsPage::drawAddBoxes()
{
    showAddBox(*number_, model_.numberText);
    showAddBox(*name_, model_.nameText);
}

void InputsPage::moveFocus()
{
    CheckedEdit* box = nullptr;
    // std::exchange reads the focus request and resets it to unchanged, so each request moves the
    // focus once.
    switch (std::exchange(model_.focus, TimingPageFocus::unchanged)) {
    case TimingPageFocus::numberBox:
        box = number_;
        break;
    case TimingPageFocus::nameBox:
        box = name_;
        break;
    // unchanged, or any other value, leaves the focus where it is.
    default:
        return;
    }
    // The operator corrects the value: it is selected and counts as not typed.
    box->setFocus();
    box->selectAll();
    box->setModified(false);
}

} // namespace kivo::gui
