// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/image/ImageControlsPage.h"

#include "gui/app/ArrowPicture.h"
#include "gui/app/CheckedEdit.h"
#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/app/SharedFont.h"
#include "gui/app/ShowVerdict.h"
#include "gui/app/WaitCursor.h"
#include "gui/image/AutoRepeatButton.h"
#include "gui/image/ImageControlsPageIds.h"

#include "core/app/Prompter.h"
#include "core/panel/PanelSession.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kivo::gui {
namespace {

namespace ids = imageControlsPageIds;

// This is the maximum length of both source boxes. Two less gives their minimum width in average
// character widths: 20 gives 18.
constexpr int sourceBoxCharacters = 20;
// Every level edit gets this width, whatever its own maximum length in levelIds.
constexpr int levelEditWidthCharacters = 8;
// The pixel size at which the pan arrows are painted.
const QSize arrowIconSize(18, 18);

// A zoom or pan button: its control and where it sits in the group's cross of arrows, with
// In and Out in the column beside it.
struct ZoomButton {
    ZoomKind kind;
    int id;
    int row;
    int column;
    StringId caption;
};
// Rows and columns 0 to 2 form a cross around an empty cell at (1,1): left (1,0), right (1,2), up
// (0,1), down (2,1). In (0,3) and Out (2,3) sit in column 3.
constexpr std::array<ZoomButton, zoomKindCount> zoomButtonTable{{
    {ZoomKind::in, ids::zoomIn, 0, 3, StringId::zoomInCaption},
    {ZoomKind::out, ids::zoomOut, 2, 3, StringId::zoomOutCaption},
    {ZoomKind::left, ids::panLeft, 1, 0, StringId::panLeftName},
    {ZoomKind::right, ids::panRight, 1, 2, StringId::panRightName},
    {ZoomKind::up, ids::panUp, 0, 1, StringId::panUpName},
    {ZoomKind::down, ids::panDown, 2, 1, StringId::panDownName},
}};

// A level's trackbar and edit.
struct LevelIds {
    int slider;
    int edit;
    int editCharacters;
};
// Indexed through slot(Level), so the rows must follow Level's order. The third field is each
// edit's maximum length in characters.
constexpr std::array<LevelIds, allLevels.size()> levelIds{{
    {ids::brightnessSlider, ids::brightnessEdit, 4},
    {ids::contrastSlider, ids::contrastEdit, 3},
    {ids::colourSlider, ids::colourEdit, 4},
    {ids::saturationSlider, ids::saturationEdit, 3},
    {ids::gammaSlider, ids::gammaEdit, 4},
}};

std::size_t slot(Level level) { return static_cast<std::size_t>(level); }
// The slot is one below the kind's value, so a kind of value 1 takes slot 0 of zoomButtons_.
std::size_t slot(ZoomKind kind) { return static_cast<std::size_t>(kind) - 1; }

// Every kind except in and out pans. Pan buttons get a painted arrow and a tooltip; in and out get
// text.
bool isPan(ZoomKind kind) { return kind != ZoomKind::in && kind != ZoomKind::out; }

} // namespace

// layOut must come first, because the timer set-up and drawAll write into the widgets it creates.
ImageControlsPage::ImageControlsPage(PanelSession& session, QWidget* parent)
    : PropertyPage(StringId::imageControlsCaption, helpContextId, parent), session_(session),
      prompter_(session.seams().prompter), screen_(session.screen()),
      source_(session.sourceRectangle()), picture_(session.pictureLevels())
{
    layOut();
    // Named from deferredTimerId, so findChild can reach it. It is single-shot: each start gives
    // one deferredTick after deferredRefreshMs.
    deferredTimer_.setObjectName(QStringLiteral("timer%1").arg(deferredTimerId));
    deferredTimer_.setSingleShot(true);
    deferredTimer_.setInterval(SourceRectangle::deferredRefreshMs);
    connect(&deferredTimer_, &QTimer::timeout, this, &ImageControlsPage::deferredTick);
    drawAll();
}

// The window radios go on the left and the zoom and source groups in the middle. The level groups
// go on the right, which gets stretch 1, so spare width lengthens the trackbars.
void ImageControlsPage::layOut()
{
    auto* middle = new QVBoxLayout;
    middle->addWidget(createZoomGroup());
    middle->addWidget(
        createSourceGroup(StringId::sourceRectangleGroup, ids::sourceBox, sourceBox_));
    middle->addWidget(
        createSourceGroup(StringId::fullSourceRectangleGroup, ids::fullSourceBox, fullSourceBox_));
    auto* restoreSize =
        createButton(StringId::restoreInitialSizeCaption, ids::restoreInitialSize, this);
    middle->addWidget(restoreSize);
    middle->addStretch(1);
    connect(restoreSize, &QPushButton::clicked, this,
            [this] { act([this] { source_.restoreInitialSize(screen_); }); });

    auto* right = new QVBoxLayout;
    for (Level level : allLevels)
        right->addWidget(createLevelGroup(level));
    right->addLayout(createLevelButtons());
    right->addStretch(1);

    auto* page = new QHBoxLayout(this);
    page->addWidget(createWindowGroup());
    page->addLayout(middle);
    page->addLayout(right, 1);
}

QPushButton* ImageControlsPage::createButton(StringId caption, int id, QWidget* parent)
{
    // Every plain button carries its control id and is not auto-default, so Enter never presses
    // one just because it has the focus.
    auto* button = withId(new QPushButton(qtString(caption), parent), id);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* ImageControlsPage::createWindowGroup()
{
    auto* group = new QGroupBox(qtString(StringId::imageWindowGroup), this);
    auto* layout = new QVBoxLayout(group);
    // All windowRadios radios are always created; drawWindows hides those beyond the source's
    // window count.
    for (int i = 0; i < windowRadios; ++i) {
        const int number = i + 1;
        auto* radio = withId(new QRadioButton(group), ids::windowRadio(number));
        windowRadios_.at(static_cast<std::size_t>(i)) = radio;
        layout->addWidget(radio);
        // number is captured by value, so radio i selects window i + 1.
        connect(radio, &QRadioButton::clicked, this, [this, number] {
            // The window's refresh is done here; a deferred one would only repeat it.
            deferredTimer_.stop();
            act([this, number] { source_.selectWindow(number); });
        });
    }
    layout->addStretch(1);
    return group;
}

AutoRepeatButton* ImageControlsPage::createZoomButton(ZoomKind kind, int id, QWidget* parent)
{
    auto* button = withId(new AutoRepeatButton(kind, parent), id);
    zoomButtons_.at(slot(kind)) = button;
    // Press arms the core's repeat and starts the timer; each beat asks the core for a step.
    // Release redraws the arrows, whose limits may have moved, and the click makes one step more.
    connect(button, &QPushButton::pressed, this, [this, button] { zoomPressed(*button); });
    connect(button, &AutoRepeatButton::beat, this, [this, button] { zoomBeat(*button); });
    connect(button, &QPushButton::released, this, &ImageControlsPage::drawButtons);
    connect(button, &QPushButton::clicked, this,
            [this, kind] { act([this, kind] { source_.step(kind); }); });
    return button;
}

QGroupBox* ImageControlsPage::createZoomGroup()
{
    auto* group = new QGroupBox(qtString(StringId::zoomAndPanGroup), this);
    auto* arrows = new QGridLayout;
    for (const ZoomButton& entry : zoomButtonTable) {
        AutoRepeatButton* button = createZoomButton(entry.kind, entry.id, group);
        if (isPan(entry.kind)) {
            button->setIconSize(arrowIconSize);
            button->setToolTip(qtString(entry.caption));
            button->setAccessibleName(qtString(entry.caption));
        } else {
            button->setText(qtString(entry.caption));
        }
        arrows->addWidget(button, entry.row, entry.column);
    }
    auto* unzoom = createButton(StringId::unzoomCaption, ids::unzoom, group);
    // Kept as members because drawButtons enables and disables them from the core's button states.
    centerHorizontal_ =
        createButton(StringId::centerHorizontalCaption, ids::centerHorizontal, group);
    centerVertical_ = createButton(StringId::centerVerticalCaption, ids::centerVertical, group);
    connect(unzoom, &QPushButton::clicked, this, [this] { act([this] { source_.unzoom(); }); });
    connect(centerHorizontal_, &QPushButton::clicked, this,
            [this] { act([this] { source_.centerHorizontally(); }); });
    connect(centerVertical_, &QPushButton::clicked, this,
            [this] { act([this] { source_.centerVertically(); }); });

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(arrows);
    for (QPushButton* button : {unzoom, centerHorizontal_, centerVertical_})
        layout->addWidget(button);
    return group;
}

QGroupBox* ImageControlsPage::createSourceGroup(StringId caption, int id, QLineEdit*& box)
{
    auto* group = new QGroupBox(qtString(caption), this);
    // Only the source rectangle box can be edited and is routed on commit. The full-source box is
    // a read-only QLineEdit that only shows text.
    if (id == ids::sourceBox) {
        box = new CheckedEdit(id, CheckedEdit::Mode::routed, group);
    } else {
        box = new QLineEdit(group);
        box->setReadOnly(true);
    }
    withId(box, id);
    box->setMaxLength(sourceBoxCharacters);
    box->setFont(sharedFont());
    // For example, 20 characters gives a minimum width of 18 average character widths in the
    // shared fixed-pitch font.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (sourceBoxCharacters - 2));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(box);
    return group;
}

QGroupBox* ImageControlsPage::createLevelGroup(Level level)
{
    const LevelIds& controlIds = levelIds.at(slot(level));
    // levelControls returns the member slot, so the widgets made here stay reachable through
    // levels_.
    LevelControls& controls = levelControls(level);
    controls.group = new QGroupBox(this);
    controls.slider = withId(new QSlider(Qt::Horizontal, controls.group), controlIds.slider);
    controls.slider->setTickPosition(QSlider::TicksBelow);
    controls.edit =
        withId(new CheckedEdit(controlIds.edit, CheckedEdit::Mode::routed, controls.group),
               controlIds.edit);
    controls.edit->setMaxLength(controlIds.editCharacters);
    // One width for every level's edit, so the trackbars line up.
    controls.edit->setFixedWidth(controls.edit->fontMetrics().averageCharWidth() *
                                 levelEditWidthCharacters);
    auto* layout = new QHBoxLayout(controls.group);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(controls.slider, 1);
    layout->addWidget(controls.edit);
    // actionTriggered fires for keys, page clicks, the wheel and drag moves. At that point
    // sliderPosition already holds the new place, but value has not yet been updated.
    connect(controls.slider, &QSlider::actionTriggered, this,
            [this, level](int action) { sliderAction(level, action); });
    // The end of a drag tells the core that the level has settled; its captions may change as a
    // result.
    connect(controls.slider, &QSlider::sliderReleased, this, [this, level] {
        picture_.levelSliderReleased(level);
        drawCaptions();
    });
    return controls.group;
}

QLayout* ImageControlsPage::createLevelButtons()
{
    auto* restoreDefaults =
        createButton(StringId::restoreDefaultsCaption, ids::restoreDefaults, this);
    // freeze_ and motion_ are kept because drawCaptions relabels them and enables the motion
    // button.
    freeze_ = createButton(StringId::freezeImageCaption, ids::freeze, this);
    motion_ = createButton(StringId::motionFilterOnCaption, ids::motion, this);
    connect(restoreDefaults, &QPushButton::clicked, this,
            [this] { act([this] { picture_.restoreDefaults(); }); });
    connect(freeze_, &QPushButton::clicked, this,
            [this] { act([this] { picture_.toggleFreeze(); }); });
    connect(motion_, &QPushButton::clicked, this,
            [this] { act([this] { picture_.toggleMotionFilter(); }); });
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {restoreDefaults, freeze_, motion_})
        row->addWidget(button);
    return row;
}

ImageControlsPage::LevelControls& ImageControlsPage::levelControls(Level level)
{
    return levels_.at(slot(level));
}

AutoRepeatButton& ImageControlsPage::zoomButton(ZoomKind kind)
{
    return *zoomButtons_.at(slot(kind));
}

// work runs through the session's request runner. When it completes, whatever the outcome (it is
// not inspected), the whole page is redrawn, and then then runs if one was given.
void ImageControlsPage::act(RequestRunner::Work work, std::function<void()> then)
{
    // A click while another request runs is dropped, as one made while the device is busy.
    session_.requests().run(std::move(work), [this, then = std::move(then)](const RequestOutcome&) {
        drawAll();
        if (then)
            then();
    });
}

void ImageControlsPage::onSetActive()
{
    // deferredTick reads this flag, so a refresh that comes due after the page has left the front
    // is dropped.
    active_ = true;
    // Before the first bring-up the page reads nothing from the device: no request is needed,
    // and none may stand in the way of the start-up.
    if (!session_.app().idle) {
        // Called directly, with no request around it; the result that would schedule a deferred
        // refresh is not used here.
        source_.activate();
        drawAll();
        return;
    }
    // The shared bool carries activate's result from the work to the follow-up. Both lambdas hold
    // the pointer, so it lives until both have run. A true result starts the deferred timer after
    // the redraw.
    auto refreshLater = std::make_shared<bool>(false);
    act([this, refreshLater] { *refreshLater = source_.activate(); },
        [this, refreshLater] {
            if (*refreshLater)
                deferredTimer_.start();
        });
}

void ImageControlsPage::onKillActive() { active_ = false; }

void ImageControlsPage::deferredTick()
{
    // If a request is still running, the timer restarts and the refresh is retried one interval
    // later, as often as needed.
    deferredTimer_.stop();
    if (session_.requestUnderWay()) {
        deferredTimer_.start();
        return;
    }
    if (active_)
        act([this] { source_.deferredRefresh(); });
}

void ImageControlsPage::zoomPressed(AutoRepeatButton& button)
{
    // The core's AutoRepeat hears of the press before the timer starts, so the first beat finds
    // the press already recorded.
    source_.autoRepeat(button.kind()).press();
    if (!button.startRepeating())
        prompter_.tell(std::string(loadString(StringId::noContinuousZoom)));
}

void ImageControlsPage::zoomBeat(AutoRepeatButton& button)
{
    // repeatTick says whether repeating goes on; when it returns false, this button's timer stops,
    // even though the button is still held down.
    auto repeating = std::make_shared<bool>(false);
    act([this, repeating, kind = button.kind()] { *repeating = source_.repeatTick(kind); },
        [repeating, &button] {
            if (!*repeating)
                button.stopRepeating();
        });
}

void ImageControlsPage::sliderAction(Level level, int action)
{
    // SliderNoAction carries no move, so it changes nothing.
    if (action == QAbstractSlider::SliderNoAction)
        return;
    QSlider& slider = *levelControls(level).slider;
    // sliderPosition, not value, because actionTriggered comes before the value is updated.
    picture_.levelSliderMoved(level, slider.sliderPosition());
    // A key, a click beside the thumb or the wheel moves the slider in one go.
    if (!slider.isSliderDown())
        picture_.levelSliderReleased(level);
    // Only the edit is written here. drawLevels would reset the slider that the operator is
    // moving.
    levelControls(level).edit->setText(qtText(picture_.level(level).text));
    drawCaptions();
}

bool ImageControlsPage::sourceTextCommitted(CheckedEdit& box)
{
    // An unmodified box is accepted without asking the core.
    bool accepted = true;
    if (box.isModified()) {
        // The wait cursor is shown only while the core checks the text, which may involve the
        // device.
        WaitCursor wait;
        accepted = source_.sourceTextCommitted(box.text().toStdString());
    }
    if (accepted) {
        drawAll();
        return true;
    }
    // The box shows the rectangle in force, ready to be typed again.
    box.selectAll();
    // Insert over the full selection replaces the whole text with the rectangle in force, as if it
    // had been typed.
    box.insert(qtText(source_.sourceBoxText()));
    box.setFocus();
    // Once modified is cleared, committing again without typing is accepted without another check.
    box.setModified(false);
    return false;
}

bool ImageControlsPage::levelEdited(CheckedEdit& box)
{
    // The level edits' ids are taken as consecutive from firstLevelEdit in Level order: an edit
    // two ids past it gives Level value 2, the colour row of levelIds.
    const auto level = static_cast<Level>(box.controlId() - ids::firstLevelEdit);
    if (!box.isModified())
        return true;
    const bool accepted =
        showVerdict(box, picture_.levelEdited(level, box.text().toStdString()), prompter_);
    // The slider follows only an accepted value; the captions are redrawn either way, since the
    // check may have changed them.
    if (accepted)
        drawSlider(level);
    drawCaptions();
    return accepted;
}

void ImageControlsPage::drawAll()
{
    drawWindows();
    drawButtons();
    drawBoxes();
    drawLevels();
    drawCaptions();
}

void ImageControlsPage::drawWindows()
{
    const int current = source_.window();
    for (int number = 1; number <= windowRadios; ++number) {
        QRadioButton& radio = *windowRadios_.at(static_cast<std::size_t>(number - 1));
        // With a window count of 2, radios 3 and above are hidden and keep their old captions.
        const bool shown = number <= static_cast<int>(source_.windowCount());
        radio.setVisible(shown);
        if (shown)
            radio.setText(qtText(source_.windowCaption(number)));
        // Every radio is set, so no radio stays checked from an earlier window.
        radio.setChecked(number == current);
    }
}

void ImageControlsPage::drawButtons()
{
    const ButtonStates states = source_.buttons();
    using Direction = ArrowPicture::Direction;
    struct Arrow {
        ZoomKind kind;
        Direction direction;
        ArrowIcon icon;
        ArrowIcon atLimit;
    };
    // Each pan arrow is drawn hollow when its state equals its own at-limit icon; any other state
    // draws it solid.
    const std::array<Arrow, 4> arrows{{
        {ZoomKind::left, Direction::left, states.left, ArrowIcon::leftAtLimit},
        {ZoomKind::right, Direction::right, states.right, ArrowIcon::rightAtLimit},
        {ZoomKind::up, Direction::up, states.up, ArrowIcon::upAtLimit},
        {ZoomKind::down, Direction::down, states.down, ArrowIcon::downAtLimit},
    }};
    // An arrow whose way the source can go no further is drawn hollow.
    for (const Arrow& arrow : arrows)
        zoomButton(arrow.kind)
            .setIcon(QIcon(new ArrowPicture(arrow.direction, arrow.icon == arrow.atLimit)));
    zoomButton(ZoomKind::in).setEnabled(states.zoomIn);
    zoomButton(ZoomKind::out).setEnabled(states.zoomOut);
    centerHorizontal_->setEnabled(states.centerHorizontal);
    centerVertical_->setEnabled(states.centerVertical);
}

void ImageControlsPage::drawBoxes()
{
    // QLineEdit::setText also clears the modified flag, so an untouched box is accepted on commit
    // without a check.
    sourceBox_->setText(qtText(source_.sourceBoxText()));
    fullSourceBox_->setText(qtText(source_.fullSourceText()));
}

void ImageControlsPage::drawLevels()
{
    for (Level level : allLevels) {
        const LevelDisplay shown = picture_.level(level);
        LevelControls& controls = levelControls(level);
        controls.group->setTitle(qtString(shown.caption));
        // The blocker holds back all the slider's signals until the end of this iteration, so the
        // redraw does not look like an operator move.
        const QSignalBlocker blocker(controls.slider);
        // The range is set before the value, so the value is not clamped to the old range.
        controls.slider->setRange(shown.minimum, shown.maximum);
        controls.slider->setTickInterval(shown.tick);
        // The page step equals the tick, so a click beside the thumb moves one tick.
        controls.slider->setPageStep(shown.tick);
        controls.slider->setValue(shown.position);
        controls.edit->setText(qtText(shown.text));
        // The trackbar and the edit go with their group box.
        controls.group->setEnabled(shown.enabled);
    }
}

void ImageControlsPage::drawSlider(Level level)
{
    // Blocked for the same reason as in drawLevels: setting the position must not echo back as a
    // move.
    const QSignalBlocker blocker(levelControls(level).slider);
    levelControls(level).slider->setValue(picture_.level(level).position);
}

void ImageControlsPage::drawCaptions()
{
    freeze_->setText(qtText(picture_.freezeCaption()));
    motion_->setText(qtText(picture_.motionCaption()));
    // The core decides when the motion filter may be used; its caption is set even while the
    // button is disabled.
    motion_->setEnabled(picture_.motionFilterEnabled());
}

} // namespace kivo::gui
