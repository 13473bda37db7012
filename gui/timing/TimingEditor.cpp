// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/timing/TimingEditor.h"

#include "gui/app/ButtonGroupChoice.h"
#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/timing/TimingDialogIds.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

namespace kivo::gui {
namespace {

namespace ids = timingDialogIds;

// Typing limits: three characters for a part, four for blank, active and total, and five for the
// frequency.
constexpr int partCharacters = 3;
constexpr int sumCharacters = 4;
constexpr int frequencyCharacters = 5;

// Row captions in the field order within one direction, which is also the order of the grid rows.
constexpr std::array<StringId, timingFieldsPerDirection> rowLabels{
    StringId::frontPorchLabel, StringId::syncWidthLabel, StringId::backPorchLabel,
    StringId::blankLabel,      StringId::activeLabel,    StringId::totalLabel};

// A value box maps to firstValue plus its index. For example, box 7 (vertical sync) gives 1270 + 7
// = 1277. The frequency box has its own id.
int boxId(int box) { return box == frequencyBox ? ids::frequency : ids::firstValue + box; }

bool isSum(int box)
{
    // The field is the row within a direction. For example, box 9 (vertical blank, id 1279) gives
    // 9 % 6 = 3, the blank row.
    const int field = box % timingFieldsPerDirection;
    // The bound test keeps the frequency box from counting as a sum, whatever its index modulo the
    // row count would give.
    return box < timingFieldCount && (field == blank || field == total);
}

int typingLimit(int box)
{
    if (box == frequencyBox)
        return frequencyCharacters;
    const int field = box % timingFieldsPerDirection;
    // Only the rows before blank (front porch, sync and back porch) get three characters. Active
    // comes after blank, so it gets four like the sums.
    return field < blank ? partCharacters : sumCharacters;
}

// Limits what the operator types, never what the panel shows: a value from the device longer
// than the box's limit is shown whole, and can still be shortened.
class TypingLimit final : public QValidator {
public:
    // The edit is the validator's QObject parent and owns it.
    TypingLimit(int characters, QLineEdit& edit)
        : QValidator(&edit), characters_(characters), edit_(edit)
    {
    }

    State validate(QString& input, int&) const override
    {
        // Text is accepted when it fits the limit or is no longer than the current text. The
        // result is never Intermediate. For example, with a limit of 3 and "1234" shown from the
        // device, "123" and "124" are accepted, but "12345" is rejected.
        return input.size() <= characters_ || input.size() <= edit_.text().size() ? Acceptable
                                                                                  : Invalid;
    }

private:
    int characters_;
    QLineEdit& edit_;
};

} // namespace

TimingEditor::TimingEditor(CheckedEdit::Mode mode, SyncButtonIds syncIds, QWidget* parent)
    : QWidget(parent)
{
    // Every box is created here before any layout exists. The value grid later reparents the boxes
    // into its own widget.
    for (int box = 0; box < timingBoxCount; ++box) {
        const int id = boxId(box);
        auto* edit = withId(new CheckedEdit(id, mode, this), id);
        edit->setValidator(new TypingLimit(typingLimit(box), *edit));
        // All boxes get the same width, six digits plus a margin, whatever their limit, so the
        // columns line up.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        // Blank and total boxes are disabled, so they can only be filled in by the form.
        edit->setEnabled(!isSum(box));
        // With no check set, a commit is always accepted. Otherwise the dialog's check runs with
        // this box's index.
        edit->setCheck([this, box](CheckedEdit&) { return !check_ || check_(box); });
        // textEdited fires on the operator's typing but not on setText, so showBoxes never echoes
        // the form's texts back into it.
        connect(edit, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { Q_EMIT boxEdited(box, text); });
        edits_[static_cast<std::size_t>(box)] = edit;
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createValueGrid(), 0, Qt::AlignTop);
    layout->addWidget(createRadioGroups(syncIds), 0, Qt::AlignTop);
}

QWidget* TimingEditor::createValueGrid()
{
    auto* values = new QWidget(this);
    auto* grid = new QGridLayout(values);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(qtString(StringId::horizontalHeading), values), 0, 1);
    grid->addWidget(new QLabel(qtString(StringId::verticalHeading), values), 0, 2);
    // A box is named by its row and its column, as the operator reads the grid.
    const auto nameBox = [](QWidget& box, StringId column, StringId row) {
        // The name joins the column heading and the row caption with a space.
        box.setAccessibleName(qtString(column) + QLatin1Char(' ') + qtString(row));
    };
    for (int field = 0; field < timingFieldsPerDirection; ++field) {
        const auto row = static_cast<std::size_t>(field);
        grid->addWidget(new QLabel(qtString(rowLabels[row]), values), field + 1, 0);
        nameBox(*edits_[row], StringId::horizontalHeading, rowLabels[row]);
        nameBox(*edits_[row + timingFieldsPerDirection], StringId::verticalHeading, rowLabels[row]);
        // Horizontal boxes go in column 1 and vertical boxes in column 2, at row field + 1,
        // because row 0 holds the headings.
        edits_[row]->setParent(values);
        edits_[row + timingFieldsPerDirection]->setParent(values);
        grid->addWidget(edits_[row], field + 1, 1);
        grid->addWidget(edits_[row + timingFieldsPerDirection], field + 1, 2);
    }
    auto* frequency = edits_[frequencyBox];
    frequency->setParent(values);
    auto* frequencyCaption = new QLabel(qtString(StringId::frequencyLabel), values);
    // The caption is the frequency box's buddy, so the caption's mnemonic moves focus to the box.
    frequencyCaption->setBuddy(frequency);
    grid->addWidget(frequencyCaption, timingFieldsPerDirection + 1, 0);
    grid->addWidget(frequency, timingFieldsPerDirection + 1, 1);
    // The stretch row under the frequency keeps all the rows packed at the top.
    grid->setRowStretch(timingFieldsPerDirection + 2, 1);
    return values;
}

QWidget* TimingEditor::createRadioGroups(SyncButtonIds syncIds)
{
    // radioGroups_ must be set before createRadioGroup runs, because each group box is created
    // with it as parent.
    radioGroups_ = new QWidget(this);
    auto* column = new QVBoxLayout(radioGroups_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(createRadioGroup(StringId::syncModeGroup, sync_,
                                       {{StringId::threeWireCaption, ids::threeWire},
                                        {StringId::fourWireCaption, syncIds.fourWire},
                                        {StringId::fiveWireCaption, syncIds.fiveWire}}));
    auto* polarities = new QHBoxLayout;
    polarities->addWidget(
        createRadioGroup(StringId::horizontalPolarityGroup, hpol_,
                         {{StringId::horizontalPositiveCaption, ids::horizontalPositive},
                          {StringId::horizontalNegativeCaption, ids::horizontalNegative}}));
    polarities->addWidget(
        createRadioGroup(StringId::verticalPolarityGroup, vpol_,
                         {{StringId::verticalPositiveCaption, ids::verticalPositive},
                          {StringId::verticalNegativeCaption, ids::verticalNegative}}));
    column->addLayout(polarities);
    column->addWidget(createRadioGroup(StringId::interlacedGroup, interlaced_,
                                       {{StringId::interlacedYesCaption, ids::interlacedYes},
                                        {StringId::interlacedNoCaption, ids::interlacedNo}}));
    column->addStretch();
    return radioGroups_;
}

QGroupBox* TimingEditor::createRadioGroup(StringId caption, QButtonGroup*& group,
                                          std::initializer_list<std::pair<StringId, int>> buttons)
{
    auto* box = new QGroupBox(qtString(caption), radioGroups_);
    auto* layout = new QHBoxLayout(box);
    // The button group belongs to its group box. Buttons take their list positions (0, 1, 2) as
    // group ids rather than their control ids. For example, five-wire reads back as 2.
    group = new QButtonGroup(box);
    int index = 0;
    for (const auto& [text, id] : buttons) {
        auto* button = withId(new QRadioButton(qtString(text), box), id);
        group->addButton(button, index++);
        layout->addWidget(button);
    }
    // The signal carries no arguments; the listener reads all four choices through radios().
    connect(group, &QButtonGroup::idClicked, this, &TimingEditor::radiosClicked);
    return box;
}

void TimingEditor::setCheck(std::function<bool(int box)> check) { check_ = std::move(check); }

void TimingEditor::showBoxes(const TimingBoxes& boxes)
{
    for (std::size_t box = 0; box < boxes.size(); ++box) {
        CheckedEdit& edit = *edits_[box];
        const QString text = qtText(boxes[box].text);
        // setText runs only when the text differs, so a box being typed in keeps its cursor
        // position.
        if (edit.text() != text)
            edit.setText(text);
        // The modified flag is set on every box on every call, whether or not its text changed.
        edit.setModified(boxes[box].modified);
    }
}

TimingRadios TimingEditor::radios() const
{
    // The values are given in the aggregate order of TimingRadios: sync, horizontal polarity,
    // vertical polarity, interlace. Any group with nothing checked gives -1.
    return {sync_->checkedId(), hpol_->checkedId(), vpol_->checkedId(), interlaced_->checkedId()};
}

void TimingEditor::showRadios(const TimingRadios& radios)
{
    showChoice(*sync_, radios.sync);
    showChoice(*hpol_, radios.hpol);
    showChoice(*vpol_, radios.vpol);
    showChoice(*interlaced_, radios.interlaced);
}

void TimingEditor::setSignalEditable(bool editable)
{
    // Vertical active is the active row offset into the vertical half of the boxes.
    edits_[timingFieldsPerDirection + active]->setEnabled(editable);
    edits_[frequencyBox]->setEnabled(editable);
    // Disabling the shared parent widget switches all four radio groups at once.
    radioGroups_->setEnabled(editable);
}

} // namespace kivo::gui
