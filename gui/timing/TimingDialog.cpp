// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/timing/TimingDialog.h"

#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/app/ShowVerdict.h"
#include "gui/app/WaitCursor.h"
#include "gui/inputs/InputTimingDialogIds.h"
#include "gui/output/OutputTimingDialogIds.h"
#include "gui/timing/TimingDialogIds.h"

#include "core/panel/PanelSession.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo::gui {
namespace {

namespace ids = timingDialogIds;

} // namespace

// Each setup pairs a form kind and edit mode with that dialog's four- and five-wire button ids. It
// also names the member of PanelState that holds the page's list.
const TimingDialog::Setup TimingDialog::outputSetup{
    outputTimingForm,
    CheckedEdit::Mode::outputTiming,
    {outputTimingDialogIds::fourWire, outputTimingDialogIds::fiveWire},
    &PanelState::outputList};
const TimingDialog::Setup TimingDialog::inputSetup{
    inputTimingForm,
    CheckedEdit::Mode::inputTiming,
    {inputTimingDialogIds::fourWire, inputTimingDialogIds::fiveWire},
    &PanelState::inputList};

// form_ uses prompter_ and *target_, which are both already set because they are declared before
// form_. The list comes from the session state through the setup's member pointer.
TimingDialog::TimingDialog(const Setup& setup, std::unique_ptr<TimingTarget> target,
                           PanelSession& session, QWidget* parent)
    : QDialog(parent), target_(std::move(target)), prompter_(session.seams().prompter),
      editor_(new TimingEditor(setup.mode, setup.syncIds, this)),
      form_(setup.kind, {session.channel(), prompter_, session.app()}, *target_,
            session.state().*setup.list)
{
    // Box commits are routed through checkBox, so the form validates each one and the dialog shows
    // the verdict.
    editor_->setCheck([this](int box) { return checkBox(box); });
    connect(editor_, &TimingEditor::boxEdited, this,
            [this](int box, const QString& text) { form_.type(box, text.toStdString()); });
    connect(editor_, &TimingEditor::radiosClicked, this, &TimingDialog::radiosClicked);
    auto* buttons = new QVBoxLayout;
    QPushButton* apply =
        addButton(StringId::applyChangesCaption, ids::apply, *buttons, [this] { form_.apply(); });
    addButton(StringId::cancelChangesCaption, ids::cancelChanges, *buttons,
              [this] { form_.cancelChanges(); });
    addButton(StringId::resetCaption, ids::reset, *buttons, [this] { form_.reset(); });
    buttons->addStretch();
    addButton(StringId::dialogDoneCaption, ids::done, *buttons, [this] { accept(); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Apply is enabled or disabled once here, from the form as it stands at construction.
    apply->setEnabled(form_.canApply());
    // The constructor already opens the form on the target's timing. run() opens it again after
    // reading the timing back from the device.
    openOnTiming();
}

void TimingDialog::run()
{
    {
        // The inner block ends the wait cursor once the read-back finishes, so it is not held
        // while exec() runs.
        const WaitCursor busy;
        target_->readBack();
    }
    openOnTiming();
    exec();
}

void TimingDialog::openOnTiming()
{
    // A read of the output status may have changed the mode, and with it what may be typed.
    editor_->setSignalEditable(form_.signalEditable());
    // The form takes the target's current timing as its opening state before the editor is redrawn
    // from it.
    form_.open();
    showForm();
}

QPushButton* TimingDialog::addButton(StringId caption, int id, QVBoxLayout& column,
                                     const std::function<void()>& action)
{
    auto* button = withId(new QPushButton(qtString(caption), this), id);
    // Enter in a box commits the box; it never presses a button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, action] {
        action();
        showForm();
    });
    column.addWidget(button);
    return button;
}

void TimingDialog::showForm()
{
    editor_->showBoxes(form_.boxes());
    editor_->showRadios(form_.radios());
}

bool TimingDialog::checkBox(int box)
{
    // All boxes are redrawn after every check, accepted or not, so the editor always shows the
    // form's texts after the check.
    const bool accepted = showVerdict(editor_->edit(box), form_.check(box), prompter_);
    editor_->showBoxes(form_.boxes());
    return accepted;
}

void TimingDialog::radiosClicked()
{
    // checkedId() gives -1 for a group with nothing checked. Keeping the form's own sync value
    // stops that -1 from reaching setRadios.
    TimingRadios chosen = editor_->radios();
    // No sync button is checked while the device reports a wire count none stands for.
    if (chosen.sync < 0)
        chosen.sync = form_.radios().sync;
    form_.setRadios(chosen);
}

} // namespace kivo::gui
