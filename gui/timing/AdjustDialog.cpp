// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/timing/AdjustDialog.h"

#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/timing/AdjustDialogIds.h"

#include "core/panel/PanelSession.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo::gui {
namespace {

namespace ids = adjustDialogIds;

constexpr int arrowSize = 20;
constexpr int arrowButtonWidth = 44;
constexpr int arrowButtonHeight = 32;

} // namespace

// The initialiser moves the target into target_ before adjuster_ is built from *target_. This
// depends on target_ being declared before adjuster_, because members are initialised in
// declaration order.
AdjustDialog::AdjustDialog(std::unique_ptr<TimingTarget> target, const AdjusterFor& adjusterFor,
                           QWidget* parent)
    : QDialog(parent), target_(std::move(target)), adjuster_(adjusterFor(*target_))
{
}

// Bundles the session's app, channel and prompter, in that order, into the Seams a
// PositionAdjuster is built with.
PositionAdjuster::Seams AdjustDialog::adjusterSeams(PanelSession& session)
{
    return {session.app(), session.channel(), session.seams().prompter};
}

bool AdjustDialog::start() { return adjuster_.start(); }

// exec() runs only after a successful start. When the device refuses, the dialog never opens, and
// done() is not reached from here.
void AdjustDialog::run()
{
    if (start())
        exec();
}

QPushButton* AdjustDialog::keyButton(StringId caption, int id, AdjustKey key, QWidget* parent)
{
    auto* button = withId(new QPushButton(qtString(caption), parent), id);
    // A button that is not auto-default cannot take Enter when it has focus, so Enter keeps going
    // to OK.
    button->setAutoDefault(false);
    // Each click goes straight to the adjuster; the dialog keeps no adjustment state of its own.
    connect(button, &QPushButton::clicked, this, [this, key] { adjuster_.press(key); });
    return button;
}

QPushButton* AdjustDialog::arrowButton(ArrowPicture::Direction direction, int id, AdjustKey key,
                                       QWidget* parent)
{
    auto* button = withId(new QPushButton(parent), id);
    button->setIcon(QIcon(new ArrowPicture(direction)));
    button->setIconSize(QSize(arrowSize, arrowSize));
    // The fixed button is larger than the icon, so the arrow sits with a margin inside it.
    button->setFixedSize(arrowButtonWidth, arrowButtonHeight);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, key] { adjuster_.press(key); });
    return button;
}

QGroupBox* AdjustDialog::createArrowPad(StringId caption, QWidget* centre)
{
    // The arrows form a cross on a three-by-three grid: up at (0,1), left at (1,0), right at (1,2)
    // and down at (2,1). Cell (1,1) is left for the centre widget.
    auto* group = withId(new QGroupBox(qtString(caption), this), ids::positionGroup);
    auto* grid = new QGridLayout(group);
    grid->addWidget(arrowButton(ArrowPicture::Direction::up, ids::up, AdjustKey::up, group), 0, 1,
                    Qt::AlignCenter);
    grid->addWidget(arrowButton(ArrowPicture::Direction::left, ids::left, AdjustKey::left, group),
                    1, 0, Qt::AlignCenter);
    grid->addWidget(
        arrowButton(ArrowPicture::Direction::right, ids::right, AdjustKey::right, group), 1, 2,
        Qt::AlignCenter);
    grid->addWidget(arrowButton(ArrowPicture::Direction::down, ids::down, AdjustKey::down, group),
                    2, 1, Qt::AlignCenter);
    if (centre) {
        // Moving the centre into the group means it is destroyed with the group.
        centre->setParent(group);
        grid->addWidget(centre, 1, 1, Qt::AlignCenter);
    }
    return group;
}

void AdjustDialog::finishLayout(QLayout* keys, StringId instruction)
{
    auto* closeButtons = new QVBoxLayout;
    addCloseButtons(*closeButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(keys);
    top->addLayout(closeButtons);
    auto* text = withId(new QLabel(qtString(instruction), this), ids::instruction);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(text);
    // SetFixedSize pins the dialog to its contents' size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AdjustDialog::addCloseButtons(QVBoxLayout& column)
{
    auto* ok = withId(new QPushButton(qtString(StringId::okCaption), this), ids::ok);
    // OK is the default button, so Enter accepts. Cancel is not auto-default, so focusing it does
    // not move Enter to it.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = withId(new QPushButton(qtString(StringId::cancelCaption), this), ids::cancel);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column.addWidget(ok);
    column.addWidget(cancel);
    // The stretch keeps OK and Cancel at the top of their column.
    column.addStretch();
}

void AdjustDialog::done(int result)
{
    // OK, Cancel, Escape and the title bar's close all end in done(). The adjuster is told to keep
    // the adjustment only when the result is Accepted, and it is told this before the base class
    // closes the dialog.
    adjuster_.finish(result == QDialog::Accepted);
    QDialog::done(result);
}

} // namespace kivo::gui
