// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/output/ChromaKeyDialog.h"

#include "gui/app/CheckedEdit.h"
#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/app/ShowVerdict.h"
#include "gui/output/ChromaKeyDialogIds.h"

#include "core/panel/PanelSession.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kivo::gui {
namespace {

namespace ids = chromaKeyDialogIds;

// A page step moves a slider 50 units.
constexpr int pageStep = 50;
constexpr int editCharacters = 4;
constexpr int sliderWidth = 220;

// The control ids of one limit's slider and edit.
struct LimitIds {
    int slider;
    int edit;
};
// By ChromaLimit: red, green and blue minimum, then maximum, interleaved as the limits go.
constexpr std::array<LimitIds, chromaLimitCount> limitIds{{
    {ids::redMinSlider, ids::redMinEdit},
    {ids::redMaxSlider, ids::redMaxEdit},
    {ids::greenMinSlider, ids::greenMinEdit},
    {ids::greenMaxSlider, ids::greenMaxEdit},
    {ids::blueMinSlider, ids::blueMinEdit},
    {ids::blueMaxSlider, ids::blueMaxEdit},
}};

// Row labels top to bottom. Colour index c owns limits 2c (minimum) and 2c + 1 (maximum).
constexpr std::array<StringId, 3> colourLabels{StringId::redLabel, StringId::greenLabel,
                                               StringId::blueLabel};

struct PresetButton {
    ChromaPreset preset;
    StringId caption;
    int id;
};
// Eight presets in two rows of four. Button i goes to row i / 4, column i % 4, so black (7) lands
// at row 1, column 3.
constexpr std::array<PresetButton, 8> presetButtons{{
    {ChromaPreset::white, StringId::whiteCaption, ids::white},
    {ChromaPreset::cyan, StringId::cyanCaption, ids::cyan},
    {ChromaPreset::magenta, StringId::magentaCaption, ids::magenta},
    {ChromaPreset::yellow, StringId::yellowCaption, ids::yellow},
    {ChromaPreset::red, StringId::redCaption, ids::red},
    {ChromaPreset::green, StringId::greenCaption, ids::green},
    {ChromaPreset::blue, StringId::blueCaption, ids::blue},
    {ChromaPreset::black, StringId::blackCaption, ids::black},
}};

// A limit indexes sliders_, edits_ and limitIds by its enum value, so the enum order must match
// limitIds.
std::size_t indexOf(ChromaLimit limit) { return static_cast<std::size_t>(limit); }

} // namespace

// The two radios are made in the initialiser list because createModeGroup and showMode use them.
// Sliders and boxes hold no values from the control until initialise draws them.
ChromaKeyDialog::ChromaKeyDialog(PanelSession& session, QWidget* parent)
    : QDialog(parent), prompter_(session.seams().prompter), control_(session.chromaKey()),
      insert_(withId(new QRadioButton(qtString(StringId::insertCaption), this), ids::insert)),
      chromaKey_(
          withId(new QRadioButton(qtString(StringId::chromaKeyCaption), this), ids::chromaKey))
{
    withId(this, ids::dialog);
    setWindowTitle(qtString(StringId::chromaKeyTitle));
    auto* done = withId(new QPushButton(qtString(StringId::dialogDoneCaption), this), ids::done);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(createPresetsGroup(), 1);
    bottom->addWidget(done, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createModeGroup());
    layout->addWidget(createLimitsGroup());
    layout->addLayout(bottom);
}

QLayout* ChromaKeyDialog::createModeGroup()
{
    auto* group = new QGroupBox(qtString(StringId::chromaModeGroup), this);
    // The button group keeps the two radios exclusive and is parented to the group box.
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(insert_);
    buttons->addButton(chromaKey_);
    // Each click sets the mode in the control. showMode then checks the matching radio and enables
    // or disables the limit and preset groups.
    connect(insert_, &QRadioButton::clicked, this, [this] {
        control_.setChromaKey(false);
        showMode();
    });
    connect(chromaKey_, &QRadioButton::clicked, this, [this] {
        control_.setChromaKey(true);
        showMode();
    });
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(insert_);
    layout->addWidget(chromaKey_);
    auto* row = new QHBoxLayout;
    row->addWidget(group);
    row->addStretch();
    return row;
}

QGroupBox* ChromaKeyDialog::createLimitsGroup()
{
    limitsGroup_ = new QGroupBox(qtString(StringId::chromaLimitsGroup), this);
    auto* grid = new QGridLayout(limitsGroup_);
    // Minimum spans columns 1 and 2 (slider and box); maximum spans columns 3 and 4.
    grid->addWidget(new QLabel(qtString(StringId::chromaMinimumLabel), limitsGroup_), 0, 1, 1, 2);
    grid->addWidget(new QLabel(qtString(StringId::chromaMaximumLabel), limitsGroup_), 0, 3, 1, 2);
    // A limit's slider and box are named by their row and column, as the operator reads the
    // grid; the group's caption is the same for all of them.
    const auto nameLimit = [this](std::size_t index, StringId colour, StringId column) {
        const QString name = qtString(colour) + QStringLiteral(", ") + qtString(column);
        sliders_[index]->setAccessibleName(name);
        edits_[index]->setAccessibleName(name);
    };
    for (std::size_t colour = 0; colour < colourLabels.size(); ++colour) {
        const int row = static_cast<int>(colour) + 1;
        grid->addWidget(new QLabel(qtString(colourLabels[colour]), limitsGroup_), row, 0);
        // For green (colour 1) this adds limits 2 and 3. The enum must interleave minimum and
        // maximum for each colour.
        addLimitRow(static_cast<ChromaLimit>(2 * colour), limitsGroup_);
        addLimitRow(static_cast<ChromaLimit>(2 * colour + 1), limitsGroup_);
        // Naming needs the slider and edit that addLimitRow has just stored.
        nameLimit(2 * colour, colourLabels[colour], StringId::chromaMinimumLabel);
        nameLimit(2 * colour + 1, colourLabels[colour], StringId::chromaMaximumLabel);
        grid->addWidget(sliders_[2 * colour], row, 1);
        grid->addWidget(edits_[2 * colour], row, 2);
        grid->addWidget(sliders_[2 * colour + 1], row, 3);
        grid->addWidget(edits_[2 * colour + 1], row, 4);
    }
    return limitsGroup_;
}

void ChromaKeyDialog::addLimitRow(ChromaLimit limit, QWidget* parent)
{
    const LimitIds& controlIds = limitIds[indexOf(limit)];
    auto* slider = withId(new QSlider(Qt::Horizontal, parent), controlIds.slider);
    // The slider's range is the core's limit range, so the slider itself sends no value outside
    // it.
    slider->setRange(ChromaKeyLimits::lowest, ChromaKeyLimits::highest);
    slider->setPageStep(pageStep);
    slider->setMinimumWidth(sliderWidth);
    // A drag ends at the release; a key or a click on the groove is a whole move of its own.
    connect(slider, &QSlider::valueChanged, this, [this, limit, slider](int position) {
        // Each position is tracked at once. If the slider is not held, the move ends now; a drag
        // ends at sliderReleased instead.
        limitMoved(limit, position);
        if (!slider->isSliderDown())
            endTracking();
    });
    connect(slider, &QSlider::sliderReleased, this, [this] { endTracking(); });
    auto* edit = withId(new CheckedEdit(controlIds.edit, CheckedEdit::Mode::chromaKey, parent),
                        controlIds.edit);
    edit->setMaxLength(editCharacters);
    // Wide enough for the sample text plus a 12-pixel margin.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000")) + 12);
    // The check runs limitTyped for this limit and returns its verdict.
    edit->setCheck([this, limit](CheckedEdit& box) { return limitTyped(limit, box); });
    sliders_[indexOf(limit)] = slider;
    edits_[indexOf(limit)] = edit;
}

QGroupBox* ChromaKeyDialog::createPresetsGroup()
{
    presetsGroup_ = new QGroupBox(qtString(StringId::chromaPresetsGroup), this);
    auto* grid = new QGridLayout(presetsGroup_);
    for (std::size_t i = 0; i < presetButtons.size(); ++i) {
        const PresetButton& preset = presetButtons[i];
        auto* button = withId(new QPushButton(qtString(preset.caption), presetsGroup_), preset.id);
        // A preset rewrites the limits in the control, and showLimits then draws all six.
        connect(button, &QPushButton::clicked, this, [this, choice = preset.preset] {
            control_.applyPreset(choice);
            showLimits();
        });
        grid->addWidget(button, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    return presetsGroup_;
}

void ChromaKeyDialog::initialise()
{
    // The control is initialised first, so both draws read its current mode and limits.
    control_.initialise();
    showMode();
    showLimits();
}

void ChromaKeyDialog::endTracking()
{
    // Limits the device did not take give way to the ones it holds.
    if (!control_.endTracking())
        showLimits();
}

void ChromaKeyDialog::limitMoved(ChromaLimit limit, int position)
{
    // track returns the value the control keeps. For example, dragging to 200 when 150 is kept
    // puts the slider and the box at 150.
    const int kept = control_.track(limit, position);
    QSlider& slider = *sliders_[indexOf(limit)];
    if (kept != position) {
        // Signals are blocked so the correction does not call limitMoved again; both the value and
        // the handle position are set.
        const QSignalBlocker blocker(slider);
        slider.setValue(kept);
        slider.setSliderPosition(kept);
    }
    // The box shows the kept value, not the raw position.
    edits_[indexOf(limit)]->setText(QString::number(kept));
}

bool ChromaKeyDialog::limitTyped(ChromaLimit limit, CheckedEdit& edit)
{
    // A box the operator has not typed in passes without asking the control.
    if (!edit.isModified())
        return true;
    // showVerdict reports commitEdit's result for the box, through the prompter, and its answer
    // becomes the check's result.
    const bool accepted =
        showVerdict(edit, control_.commitEdit(limit, edit.text().toStdString()), prompter_);
    // Taken or not, the slider shows the control's limit. The blocked signals keep this from
    // starting a new move.
    const QSignalBlocker blocker(sliders_[indexOf(limit)]);
    sliders_[indexOf(limit)]->setValue(control_.limits()[limit]);
    return accepted;
}

void ChromaKeyDialog::showLimits()
{
    // Redraws all six limits from the control. The boxes are marked unmodified so limitTyped skips
    // them until they are typed in again.
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const int value = control_.limits().values[i];
        const QSignalBlocker blocker(sliders_[i]);
        sliders_[i]->setValue(value);
        edits_[i]->setText(QString::number(value));
        edits_[i]->setModified(false);
    }
}

void ChromaKeyDialog::showMode()
{
    // Exactly one radio is checked. The limit and preset groups can be used only in chroma-key
    // mode.
    const bool on = control_.chromaKeyOn();
    (on ? chromaKey_ : insert_)->setChecked(true);
    limitsGroup_->setEnabled(on);
    presetsGroup_->setEnabled(on);
}

} // namespace kivo::gui
