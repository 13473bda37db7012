// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/serial/SerialPortPage.h"

#include "gui/app/ButtonGroupChoice.h"
#include "gui/app/ControlId.h"
#include "gui/app/QtStrings.h"
#include "gui/serial/SerialPortPageIds.h"

#include "core/app/Prompter.h"
#include "core/link/SerialSettings.h"
#include "core/panel/PanelSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kivo::gui {
namespace {

namespace ids = serialPortPageIds;

constexpr std::array<StringId, baudRates.size()> localBaudCaptions{
    StringId::baud1200Caption,  StringId::baud2400Caption,  StringId::baud4800Caption,
    StringId::baud9600Caption,  StringId::baud19200Caption, StringId::baud38400Caption,
    StringId::baud57600Caption, StringId::baud115200Caption};

std::vector<QString> captions(std::initializer_list<StringId> ids)
{
    std::vector<QString> texts;
    for (StringId id : ids)
        texts.push_back(qtString(id));
    return texts;
}

void enableButtons(QButtonGroup& group, bool enabled)
{
    for (QAbstractButton* button : group.buttons())
        button->setEnabled(enabled);
}

} // namespace

// Every group and label is built before listPorts and draw run, because draw dereferences each
// button group, label and button without checking for null.
SerialPortPage::SerialPortPage(PanelSession& session, QWidget* parent)
    : PropertyPage(StringId::serialPortCaption, helpContextId, parent), session_(session),
      model_(session.serialPort()), prompter_(session.seams().prompter), rejoin_(session.rejoin()),
      profile_(session.profile())
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(createLocalGroup(), 0, 0);
    grid->addWidget(createDeviceGroup(), 0, 1);
    grid->addWidget(createPortGroup(), 1, 0, 1, 2);
    grid->addWidget(createActionButtons(), 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    // The timer is found by its object name, built from monitorTimerId; for id 6 the name is
    // "timer6".
    monitorTimer_.setObjectName(QStringLiteral("timer%1").arg(monitorTimerId));
    // Each beat is scheduled on the clock after the one before, so slow reads do not stretch the
    // watch.
    monitorTimer_.setSingleShot(true);
    connect(&monitorTimer_, &QTimer::timeout, this, &SerialPortPage::monitorTick);
    listPorts();
    draw();
}

// Each radio's id inside the QButtonGroup is its position, 0 to n-1, so clicks report an index
// into the caption list. A resource id is attached only while `ids` has an entry, so an empty
// `ids` (parity, sizes, stop bits) leaves every radio without one. The new group is returned
// through `buttons`.
QGroupBox* SerialPortPage::createRadioGroup(StringId title, int groupId,
                                            const std::vector<QString>& captions,
                                            const std::vector<int>& ids, QButtonGroup*& buttons)
{
    auto* group = withId(new QGroupBox(qtString(title), this), groupId);
    auto* layout = new QVBoxLayout(group);
    buttons = new QButtonGroup(group);
    for (std::size_t index = 0; index < captions.size(); ++index) {
        auto* radio = new QRadioButton(captions[index], group);
        if (index < ids.size())
            withId(radio, ids[index]);
        buttons->addButton(radio, static_cast<int>(index));
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    return group;
}

QGroupBox* SerialPortPage::createLocalGroup()
{
    localGroup_ = withId(new QGroupBox(this), ids::localGroup);
    std::vector<QString> baudTexts;
    for (StringId caption : localBaudCaptions)
        baudTexts.push_back(qtString(caption));
    localBaudGroup_ =
        createRadioGroup(StringId::baudRateGroup, ids::localBaudGroup, baudTexts,
                         {ids::localBauds.begin(), ids::localBauds.end()}, localBaud_);
    // The clicked position is the index into baudRates, since localBaudCaptions lists one caption
    // per rate in that order. The local rate is set straight on the model, not through act, and
    // the page is drawn again at once.
    connect(localBaud_, &QButtonGroup::idClicked, this, [this](int index) {
        model_.chooseLocalBaud(index);
        draw();
    });

    // The line's other parameters only show what the panel uses; they cannot be changed here.
    auto* paritySize = new QVBoxLayout;
    paritySize->addWidget(
        createRadioGroup(StringId::parityGroup, ids::parityGroup,
                         captions({StringId::noParityCaption, StringId::oddParityCaption,
                                   StringId::evenParityCaption}),
                         {}, parity_));
    paritySize->addWidget(createRadioGroup(
        StringId::characterSizeGroup, ids::characterSizeGroup,
        captions({StringId::eightBitsCaption, StringId::sevenBitsCaption}), {}, characterSize_));
    auto* stopBits = createRadioGroup(
        StringId::stopBitsGroup, ids::stopBitsGroup,
        captions({StringId::oneStopBitCaption, StringId::oneAndAHalfStopBitsCaption,
                  StringId::twoStopBitsCaption}),
        {}, stopBits_);
    // The three fixed groups are disabled but still drawn, so draw shows the model's values
    // without letting the operator change them.
    for (QButtonGroup* fixed : {parity_, stopBits_, characterSize_})
        enableButtons(*fixed, false);

    auto* layout = new QHBoxLayout(localGroup_);
    layout->addWidget(localBaudGroup_);
    layout->addLayout(paritySize);
    layout->addWidget(stopBits, 0, Qt::AlignTop);
    return localGroup_;
}

QGroupBox* SerialPortPage::createDeviceGroup()
{
    deviceGroup_ = withId(new QGroupBox(this), ids::deviceGroup);
    std::vector<QString> baudTexts;
    std::vector<int> baudIds;
    // Device rate captions are the numbers themselves, and their ids run on from firstDeviceBaud.
    // For example, index 3 gets firstDeviceBaud + 3, as deviceBaud(rate) in the ids header
    // computes.
    for (std::size_t index = 0; index < baudRates.size(); ++index) {
        baudTexts.push_back(QString::number(baudRates[index]));
        baudIds.push_back(ids::firstDeviceBaud + static_cast<int>(index));
    }
    deviceBaudGroup_ = createRadioGroup(StringId::baudRateGroup, ids::deviceBaudGroup, baudTexts,
                                        baudIds, deviceBaud_);
    connect(deviceBaud_, &QButtonGroup::idClicked, this, &SerialPortPage::changeDeviceBaud);

    echoGroup_ = createRadioGroup(StringId::echoGroup, ids::echoGroup,
                                  captions({StringId::echoOnCaption, StringId::echoOffCaption}),
                                  {ids::echoOn, ids::echoOff}, echo_);
    connect(echo_, &QButtonGroup::idClicked, this,
            [this](int index) { act([this, index] { model_.setEcho(index == 0); }); });

    auto* layout = new QHBoxLayout(deviceGroup_);
    layout->addWidget(deviceBaudGroup_);
    layout->addWidget(echoGroup_, 0, Qt::AlignTop);
    return deviceGroup_;
}

QGroupBox* SerialPortPage::createPortGroup()
{
    auto* group = new QGroupBox(qtString(StringId::portGroup), this);
    portChooser_ = new QComboBox(group);
    portChooser_->setObjectName(QStringLiteral("portChooser"));
    portChooser_->setEditable(true);
    // The box has no label of its own; its group names what is typed into it.
    portChooser_->lineEdit()->setAccessibleName(qtString(StringId::portGroup).trimmed());
    // Typed text is not added to the list; the list is rebuilt only by listPorts.
    portChooser_->setInsertPolicy(QComboBox::NoInsert);
    portChooser_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    portInUse_ = new QLabel(group);
    portInUse_->setObjectName(QStringLiteral("portInUse"));
    portProblem_ = new QLabel(group);
    portProblem_->setObjectName(QStringLiteral("portProblem"));
    portProblem_->setWordWrap(true);
    portProblem_->setStyleSheet(QStringLiteral("color: #a00000"));
    // Only what the operator picks or types is a choice: the page filling the box is not.
    connect(portChooser_, &QComboBox::textActivated, this,
            [this](const QString& port) { model_.choosePort(port.toStdString()); });
    connect(portChooser_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& port) { model_.choosePort(port.toStdString()); });
    // Enter after typing a port opens it, as Reset Kivo does.
    connect(portChooser_->lineEdit(), &QLineEdit::returnPressed, this, &SerialPortPage::resetPanel);
    findRate_ = new QPushButton(qtString(StringId::findRateCaption), group);
    findRate_->setObjectName(QStringLiteral("findRate"));
    // The button is kept from becoming the page's default, so Enter in the port box reaches
    // returnPressed and resets the panel instead of searching for a rate.
    findRate_->setAutoDefault(false);
    connect(findRate_, &QPushButton::clicked, this, &SerialPortPage::findRate);
    reconnect_ = new QCheckBox(qtString(StringId::reconnectCaption), group);
    reconnect_->setObjectName(QStringLiteral("reconnect"));
    // The box starts from the rejoin object's current state rather than from the profile.
    reconnect_->setChecked(rejoin_.enabled());
    connect(reconnect_, &QCheckBox::clicked, this, &SerialPortPage::chooseReconnect);

    auto* layout = new QGridLayout(group);
    layout->addWidget(portChooser_, 0, 0);
    layout->addWidget(findRate_, 0, 1);
    layout->addWidget(portInUse_, 0, 2);
    layout->addWidget(portProblem_, 1, 0, 1, 3);
    layout->addWidget(reconnect_, 2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    return group;
}

QPushButton* SerialPortPage::createButton(StringId caption, int id)
{
    auto* button = withId(new QPushButton(qtString(caption), this), id);
    button->setAutoDefault(false);
    return button;
}

QWidget* SerialPortPage::createActionButtons()
{
    auto* row = new QWidget(this);
    auto* reset = createButton(StringId::resetKivoCaption, ids::reset);
    factoryDefaults_ = createButton(StringId::restoreFactoryDefaultsCaption, ids::factoryDefaults);
    // The caption comes from the model because it changes with the lock state; draw sets it again
    // after every action.
    frontPanel_ = createButton(model_.frontPanelCaption(), ids::frontPanel);
    connect(reset, &QPushButton::clicked, this, &SerialPortPage::resetPanel);
    connect(factoryDefaults_, &QPushButton::clicked, this, &SerialPortPage::restoreFactoryDefaults);
    connect(frontPanel_, &QPushButton::clicked, this,
            [this] { act([this] { model_.toggleFrontPanel(); }); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {reset, factoryDefaults_, frontPanel_})
        layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

void SerialPortPage::deviceSettingsChanged() { draw(); }

void SerialPortPage::portOpenFailed(const std::string& error)
{
    model_.portOpenFailed(error);
    drawPort();
}

void SerialPortPage::onSetActive() { listPorts(); }

// baudRates.at throws on an index outside the table, and a button-group index always lies within
// it. After the request, focus goes to the button for the model's rate, which stays the old one if
// the change did not take. button() returns null when no button has that index, hence the check.
void SerialPortPage::changeDeviceBaud(int index)
{
    act([this, index] { model_.changeDeviceBaud(baudRates.at(static_cast<std::size_t>(index))); },
        [this] {
            if (QAbstractButton* current = deviceBaud_->button(model_.deviceBaudIndex()))
                current->setFocus();
        });
}

void SerialPortPage::resetPanel()
{
    // The ports are listed again afterwards because the reset may change the panel's port.
    act([this] { model_.resetPanel(); }, [this] { listPorts(); });
}

void SerialPortPage::findRate()
{
    // The work and the follow-up are separate lambdas, so the result travels between them through
    // a shared object that both copies keep alive. If findRate yields 19200, the operator is told
    // the port name and 19200; if it yields nothing, nothing is said.
    auto rate = std::make_shared<std::optional<int>>();
    act([this, rate] { *rate = model_.findRate(); },
        [this, rate] {
            listPorts();
            if (*rate)
                prompter_.tell(
                    formatString(StringId::rateFound, model_.portName().c_str(), **rate));
        });
}

void SerialPortPage::restoreFactoryDefaults()
{
    // The monitor beats begin only when the model reports the restore as started; any other
    // outcome leaves the timer idle.
    auto started = std::make_shared<bool>(false);
    act([this, started] { *started = model_.restoreFactoryDefaults() == FactoryRestore::started; },
        [this, started] {
            if (*started)
                monitorTimer_.start(model_.msToNextMonitorBeat());
        });
}

void SerialPortPage::monitorTick()
{
    // A beat reads the device, and the reset at its end runs a whole bring-up: no second beat
    // may start inside it.
    monitorTimer_.stop();
    // start() without an argument reuses the last interval, so a beat blocked by a running request
    // is retried after the same delay.
    if (session_.requestUnderWay()) {
        monitorTimer_.start();
        return;
    }
    // The model's answer decides whether another beat is scheduled; false leaves the timer stopped
    // and ends the watch.
    auto beatsOn = std::make_shared<bool>(false);
    act([this, beatsOn] { *beatsOn = model_.monitorTick(); },
        [this, beatsOn] {
            if (*beatsOn)
                monitorTimer_.start(model_.msToNextMonitorBeat());
        });
}

// `then` runs after draw, so follow-ups such as the focus move in changeDeviceBaud act on controls
// that already show the model. The request's outcome is ignored here; the model carries whatever
// the page needs.
void SerialPortPage::act(RequestRunner::Work work, std::function<void()> then)
{
    // A click while another request runs is dropped, as one made while the device is busy.
    session_.requests().run(std::move(work), [this, then = std::move(then)](const RequestOutcome&) {
        draw();
        if (then)
            then();
    });
}

void SerialPortPage::chooseReconnect(bool reconnect)
{
    // The rejoin setting changes for this run even when saving it to the profile fails; only the
    // failure is reported.
    rejoin_.setEnabled(reconnect);
    if (!writeReconnect(profile_, reconnect))
        prompter_.tell(profile_.lastWriteError());
}

void SerialPortPage::draw()
{
    // Each group is set from the model's index for it, so the page never keeps a choice the model
    // did not accept.
    showChoice(*localBaud_, model_.localBaudIndex());
    showChoice(*deviceBaud_, model_.deviceBaudIndex());
    showChoice(*echo_, model_.echoIndex());
    showChoice(*parity_, model_.parityIndex());
    showChoice(*stopBits_, model_.stopBitsIndex());
    showChoice(*characterSize_, model_.characterSizeIndex());
    frontPanel_->setText(qtString(model_.frontPanelCaption()));
    drawLayout();
    drawPort();
}

void SerialPortPage::drawLayout()
{
    const SerialPortLayout& layout = model_.layout();
    // The device's baud and echo groups are enabled or disabled together by one layout flag.
    for (QGroupBox* group : {deviceBaudGroup_, echoGroup_})
        group->setEnabled(layout.deviceSettingsEnabled);
    localBaudGroup_->setEnabled(layout.localBaudEnabled);
    // The rate is searched for only while no device is connected, as the local rate is chosen.
    findRate_->setEnabled(layout.localBaudEnabled);
    factoryDefaults_->setEnabled(layout.deviceActionsEnabled);
    frontPanel_->setEnabled(layout.deviceActionsEnabled);
    // Both group titles come from the layout, so they change with the connection state without
    // rebuilding the groups.
    deviceGroup_->setTitle(qtString(layout.deviceGroupTitle));
    localGroup_->setTitle(qtString(layout.localGroupTitle));
}

void SerialPortPage::drawPort()
{
    const std::string port = model_.portInUse();
    // An empty port name shows the "no port in use" text instead of a formatted one.
    portInUse_->setText(port.empty() ? qtString(StringId::noPortInUse)
                                     : qtText(formatString(StringId::portInUse, port.c_str())));
    const std::string problem = model_.portProblem();
    portProblem_->setText(qtText(problem));
    // The problem label is hidden whenever the model reports no problem.
    portProblem_->setVisible(!problem.empty());
}

void SerialPortPage::listPorts()
{
    // The typed text is saved before clear(), because clearing an editable combo box also empties
    // its edit text.
    const QString typed = portChooser_->currentText();
    const QString panelPort = qtText(model_.portName());
    QStringList ports;
    for (const std::string& port : SerialPortModel::machinePorts())
        ports.push_back(qtText(port));
    // The panel's port is offered too, when it is a path or address the machine does not list.
    if (!panelPort.isEmpty() && !ports.contains(panelPort))
        ports.push_front(panelPort);
    portChooser_->clear();
    portChooser_->addItems(ports);
    // Text the operator was typing survives the refresh; only an empty box falls back to the
    // panel's port.
    portChooser_->setEditText(typed.isEmpty() ? panelPort : typed);
}

} // namespace kivo::gui
