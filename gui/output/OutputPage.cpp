// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/output/OutputPage.h"

#include "gui/app/CheckedEdit.h"
#include "gui/app/ControlId.h"
#include "gui/app/GuiThread.h"
#include "gui/app/QtStrings.h"
#include "gui/output/AdjustOutputDialog.h"
#include "gui/output/ChromaKeyDialog.h"
#include "gui/output/OutputPageIds.h"
#include "gui/output/OutputTimingDialog.h"
#include "gui/timing/DropDownList.h"
#include "gui/timing/TimingListView.h"
#include "gui/timing/TimingPageControls.h"

#include "core/panel/PanelSession.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace kivo::gui {
namespace {

namespace ids = outputPageIds;

} // namespace

// The model is the session's own output page model, held by reference; the page keeps no state of
// its own beyond its widgets.
OutputPage::OutputPage(PanelSession& session, QWidget* parent)
    : PropertyPage(StringId::quadrixOutputCaption, helpContextId, parent), session_(session),
      model_(session.outputPage()), listView_(new TimingListView(this))
{
    // The final draw uses delete_, freeRun_, autosync_, chromaKey_ and locked_, which only layOut
    // creates, so the layout must be built before anything draws.
    layOut();
    DropDownList& list = listView_->rows();
    // Dropping the list down and closing it up only change what the model shows, so they call the
    // model directly and redraw instead of going through act.
    connect(&list, &DropDownList::droppedDown, this, [this] {
        model_.dropDown();
        draw();
    });
    connect(&list, &DropDownList::closedUp, this, [this] {
        model_.closeUp();
        draw();
    });
    // Choosing a row talks to the device, so it goes through act; the row is captured by value
    // because the work may run after this slot returns.
    connect(&list, &QComboBox::activated, this,
            [this](int row) { act([this, row] { model_.choose(row); }); });
    // Lets the output settings send their lock-wait text to showProgressText; the destructor sets
    // this back to null before the page goes.
    session_.outputSettings().setLockWaitView(this);
    draw();
}

OutputPage::~OutputPage() { session_.outputSettings().setLockWaitView(nullptr); }

void OutputPage::layOut()
{
    auto* middle = new QHBoxLayout;
    middle->addWidget(createAddGroup(), 1);
    middle->addWidget(createTimingGroup());
    delete_ = makePageButton(StringId::deleteSettingCaption, ids::deleteSetting, this);
    connect(delete_, &QPushButton::clicked, this, [this] { act([this] { model_.remove(); }); });
    chromaKey_ = makePageButton(StringId::adjustChromaKeyCaption, ids::chromaKey, this);
    // The dialog lives on the stack for one click; initialise reads the device before exec, so it
    // opens showing the current mode and limits.
    connect(chromaKey_, &QPushButton::clicked, this, [this] {
        ChromaKeyDialog dialog(session_, this);
        dialog.initialise();
        dialog.exec();
    });
    locked_ = withId(new QCheckBox(qtString(StringId::lockedCaption), this), ids::locked);
    // It shows what the device says; the operator cannot change it.
    locked_->setEnabled(false);
    lockWait_ = new QLabel(this);
    lockWait_->setObjectName(QStringLiteral("lockWait"));
    auto* bottom = new QGridLayout;
    // Column 0 holds the mode group over rows 0 and 1 and the locked box in row 2; column 1 stacks
    // source, delete and chroma key; the lock-wait text spans both columns in row 3; only column 0
    // stretches.
    bottom->addWidget(createModeGroup(), 0, 0, 2, 1);
    bottom->addWidget(createSourceGroup(), 0, 1);
    bottom->addWidget(delete_, 1, 1);
    bottom->addWidget(chromaKey_, 2, 1);
    bottom->addWidget(locked_, 2, 0);
    bottom->addWidget(lockWait_, 3, 0, 1, 2);
    bottom->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listView_);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addStretch(1);
}

QGroupBox* OutputPage::createAddGroup()
{
    const AddGroup controls =
        gui::createAddGroup(StringId::outputAddGroup, ids::number, StringId::outputNameLabel, this);
    // Kept so addClicked can read the boxes and drawAddBoxes can refill them.
    number_ = controls.number;
    name_ = controls.name;
    connect(controls.add, &QPushButton::clicked, this, &OutputPage::addClicked);
    return controls.group;
}

QGroupBox* OutputPage::createTimingGroup()
{
    const TimingGroup controls =
        gui::createTimingGroup(StringId::outputTimingGroup, ids::interactiveAdjustment, this);
    // Each dialog is a temporary built for its click and gone when run returns.
    connect(controls.interactiveAdjustment, &QPushButton::clicked, this,
            [this] { AdjustOutputDialog(session_, this).run(); });
    connect(controls.advanced, &QPushButton::clicked, this,
            [this] { OutputTimingDialog(session_, this).run(); });
    return controls.group;
}

QGroupBox* OutputPage::createSourceGroup()
{
    // The source group reports whether the list is to come from the device; the load talks to the
    // device, so it goes through act.
    return createListSourceGroup(this, [this](bool fromDevice) {
        act([this, fromDevice] { model_.loadList(fromDevice); });
    });
}

QGroupBox* OutputPage::createModeGroup()
{
    auto* group = new QGroupBox(qtString(StringId::outputModeGroup), this);
    freeRun_ = withId(new QRadioButton(qtString(StringId::freeRunCaption), group), ids::freeRun);
    autosync_ = withId(new QRadioButton(qtString(StringId::autosyncCaption), group), ids::autosync);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(freeRun_);
    layout->addWidget(autosync_);
    // Both radios share modeClicked, each passing the model step its click stands for.
    connect(freeRun_, &QRadioButton::clicked, this,
            [this] { modeClicked(&OutputPageModel::freeRunClicked); });
    connect(autosync_, &QRadioButton::clicked, this,
            [this] { modeClicked(&OutputPageModel::autosyncClicked); });
    return group;
}

void OutputPage::onSetActive()
{
    model_.activate();
    // The add boxes are refilled only here and after an add, never by draw, so text being typed is
    // not overwritten by other redraws.
    drawAddBoxes();
    draw();
}

void OutputPage::outputTimingChanged()
{
    // After a status read the model moves the shown row to the current output timing before the
    // list is drawn again.
    model_.showCurrentOutputRow();
    draw();
}

void OutputPage::listLoaded() { draw(); }

void OutputPage::showProgressText(const std::string& text)
{
    // The text is converted and copied into the lambda before the hop, since the caller's string
    // may be gone when the GUI thread runs it.
    onThreadOf(this, [this, said = qtText(text)] { lockWait_->setText(said); });
}

void OutputPage::addClicked()
{
    // The boxes are read now, on the GUI thread, and captured as strings; the work runs later.
    // Afterwards the boxes are refilled from the model's numberText and nameText.
    act([this, number = number_->text().toStdString(),
         name = name_->text().toStdString()] { model_.add(number, name); },
        [this] { drawAddBoxes(); });
}

void OutputPage::modeClicked(void (OutputPageModel::*step)())
{
    // The model starts from the check as the operator left it.
    model_.modeRadio =
        freeRun_->isChecked() ? OutputPageModel::freeRunRadio : OutputPageModel::autosyncRadio;
    // bind_front turns the member pointer into a Work with no arguments: for freeRunClicked it
    // calls model_.freeRunClicked().
    act(std::bind_front(step, &model_));
}

void OutputPage::act(RequestRunner::Work work, std::function<void()> then)
{
    // A click while another request runs is dropped, as one made while the device is busy.
    session_.requests().run(std::move(work), [this, then = std::move(then)](const RequestOutcome&) {
        // `then` defaults to empty, so most callers only get the redraw.
        if (then)
            then();
        draw();
    });
}

void OutputPage::draw()
{
    listView_->showRows(model_.rows(), model_.shownRow);
    delete_->setEnabled(model_.deleteEnabled());
    (model_.modeRadio == OutputPageModel::freeRunRadio ? freeRun_ : autosync_)->setChecked(true);
    chromaKey_->setEnabled(model_.chromaKeyEnabled);
    locked_->setChecked(model_.locked());
    // Focus moves last, after every control's enabled state has been set.
    moveFocus();
}

void OutputPage::drawAddBoxes()
{
    showAddBox(*number_, model_.numberText);
    showAddBox(*name_, model_.nameText);
}

void OutputPage::moveFocus()
{
    QWidget* target = nullptr;
    // exchange reads the requested focus and resets it to unchanged, so each request moves focus
    // once and later draws leave it alone.
    switch (std::exchange(model_.focus, TimingPageFocus::unchanged)) {
    case TimingPageFocus::numberBox:
        target = number_;
        break;
    case TimingPageFocus::nameBox:
        target = name_;
        break;
    case TimingPageFocus::freeRun:
        target = freeRun_;
        break;
    case TimingPageFocus::autosync:
        target = autosync_;
        break;
    case TimingPageFocus::unchanged:
        return;
    }
    // Every case that reaches here has set target; unchanged has already returned.
    target->setFocus();
}

} // namespace kivo::gui
