// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/timing/TimingPageControls.h"

#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/timing/TimingPageIds.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kivo::gui {
namespace {

namespace ids = timingPageIds;

// The number box holds at most two characters and the name box seventeen; makeAddBox also sets
// each box's width from these counts.
constexpr int numberCharacters = 2;
constexpr int nameCharacters = 17;

} // namespace

QPushButton* makePageButton(StringId caption, int id, QWidget* parent)
{
    // With auto-default off, the button does not become the default button when it takes focus, so
    // Enter typed in a box on the page does not press it.
    auto* button = withId(new QPushButton(qtString(caption), parent), id);
    button->setAutoDefault(false);
    return button;
}

CheckedEdit* makeAddBox(int id, CheckedEdit::Mode mode, int characters, QWidget* parent)
{
    auto* box = withId(new CheckedEdit(id, mode, parent), id);
    box->setMaxLength(characters);
    // The box is three average characters wider than its limit: the two-character number box is
    // five average characters wide, and the name box is twenty.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (characters + 3));
    return box;
}

AddGroup createAddGroup(StringId caption, int numberId, StringId nameLabel, QWidget* parent)
{
    auto* group = new QGroupBox(qtString(caption), parent);
    // The brace order follows AddGroup's fields: group, number, name, add.
    AddGroup controls{
        group,
        makeAddBox(numberId, CheckedEdit::Mode::routedNumber, numberCharacters, group),
        makeAddBox(ids::name, CheckedEdit::Mode::routed, nameCharacters, group),
        makePageButton(StringId::addSettingCaption, ids::add, group),
    };
    auto* layout = new QGridLayout(group);
    // Each label names the box beside it, for the mnemonic and for a screen reader.
    auto* numberCaption = new QLabel(qtString(StringId::settingNumberLabel), group);
    numberCaption->setBuddy(controls.number);
    auto* nameCaption = new QLabel(qtString(nameLabel), group);
    nameCaption->setBuddy(controls.name);
    layout->addWidget(numberCaption, 0, 0);
    layout->addWidget(controls.number, 0, 1);
    layout->addWidget(nameCaption, 1, 0);
    layout->addWidget(controls.name, 1, 1);
    // The Add button spans both rows in the third column, and the second column stretches, so the
    // boxes take any extra width.
    layout->addWidget(controls.add, 0, 2, 2, 1);
    layout->setColumnStretch(1, 1);
    return controls;
}

TimingGroup createTimingGroup(StringId caption, int interactiveAdjustmentId, QWidget* parent)
{
    auto* group = new QGroupBox(qtString(caption), parent);
    TimingGroup controls{
        group,
        makePageButton(StringId::interactiveAdjustmentCaption, interactiveAdjustmentId, group),
        makePageButton(StringId::advancedCaption, ids::advanced, group),
    };
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(controls.interactiveAdjustment);
    layout->addWidget(controls.advanced);
    return controls;
}

void showAddBox(CheckedEdit& box, const std::string& text)
{
    // An equal text is left alone, so the cursor and selection stay where the operator put them;
    // setting the text would move the cursor to the end.
    if (box.text().toStdString() == text)
        return;
    box.setText(QString::fromStdString(text));
    // Marks the shown text as not typed by the operator.
    box.setModified(false);
}

QGroupBox* createListSourceGroup(QWidget* parent, std::function<void(bool)> load)
{
    auto* group = new QGroupBox(qtString(StringId::loadListGroup), parent);
    auto* fromQuadrix = withId(new QRadioButton(qtString(StringId::loadFromQuadrixCaption), group),
                               ids::fromQuadrix);
    auto* fromKivo =
        withId(new QRadioButton(qtString(StringId::loadFromKivoCaption), group), ids::fromKivo);
    // The Quadrix radio starts checked, but load is called only on a click, never here.
    fromQuadrix->setChecked(true);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(fromQuadrix);
    layout->addWidget(fromKivo);
    // Each lambda holds its own copy of load, and the group is the connection's context, so the
    // connections end when the group is destroyed.
    QObject::connect(fromQuadrix, &QRadioButton::clicked, group, [load] { load(true); });
    QObject::connect(fromKivo, &QRadioButton::clicked, group, [load] { load(false); });
    return group;
}

} // namespace kivo::gui
