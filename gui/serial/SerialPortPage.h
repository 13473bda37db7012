// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/PropertyPage.h"

#include "core/panel/RequestRunner.h"
#include "core/serial/SerialPortModel.h"

#include <QTimer>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kivo {
class LineRejoin;
class PanelSession;
class Profile;
class Prompter;
} // namespace kivo

namespace kivo::gui {

// The Serial Port and Resets page: the local serial parameters and the device's, the panel
// reset, the device's baud rate, echo and front panel lock, the restoration of factory
// defaults, and the choice of the port. It draws its SerialPortModel and hands it the clicks.
class SerialPortPage final : public PropertyPage {
    Q_OBJECT
public:
    static constexpr int helpContextId = 7;
    static constexpr int monitorTimerId = 6;

    SerialPortPage(PanelSession& session, QWidget* parent);

    SerialPortModel& model() { return model_; }
    QTimer& monitorTimer() { return monitorTimer_; }
    QComboBox& portChooser() { return *portChooser_; }
    QCheckBox& reconnectBox() { return *reconnect_; }

    // After the bring-up changed the layout or read the device's baud rate or echo, and after
    // the line was lost or rejoined: the port in use and what may be changed follow it.
    void deviceSettingsChanged();
    // What the start-up tells the page.
    void portOpenFailed(const std::string& error);

    // The machine's ports are looked up again whenever the page comes to the front.
    void onSetActive() override;

private:
    QGroupBox* createLocalGroup();
    QGroupBox* createDeviceGroup();
    QGroupBox* createPortGroup();
    QWidget* createActionButtons();
    QGroupBox* createRadioGroup(StringId title, int groupId, const std::vector<QString>& captions,
                                const std::vector<int>& ids, QButtonGroup*& buttons);
    QPushButton* createButton(StringId caption, int id);

    void changeDeviceBaud(int index);
    void resetPanel();
    void findRate();
    void restoreFactoryDefaults();
    void monitorTick();
    // The check box: a lost line is tried again from now on, and at the next start.
    void chooseReconnect(bool reconnect);
    // Hands `work` to the line's owner; once it is over the page draws itself, then `then` runs.
    void act(RequestRunner::Work work, std::function<void()> then = {});

    void draw();
    void drawLayout();
    void drawPort();
    void listPorts();

    PanelSession& session_;
    SerialPortModel& model_;
    Prompter& prompter_;
    LineRejoin& rejoin_;
    Profile& profile_;
    QGroupBox* localGroup_ = nullptr;
    QGroupBox* localBaudGroup_ = nullptr;
    QGroupBox* deviceGroup_ = nullptr;
    QGroupBox* deviceBaudGroup_ = nullptr;
    QGroupBox* echoGroup_ = nullptr;
    QButtonGroup* localBaud_ = nullptr;
    QButtonGroup* deviceBaud_ = nullptr;
    QButtonGroup* echo_ = nullptr;
    QButtonGroup* parity_ = nullptr;
    QButtonGroup* stopBits_ = nullptr;
    QButtonGroup* characterSize_ = nullptr;
    QPushButton* factoryDefaults_ = nullptr;
    QPushButton* frontPanel_ = nullptr;
    QPushButton* findRate_ = nullptr;
    QComboBox* portChooser_ = nullptr;
    QLabel* portInUse_ = nullptr;
    QLabel* portProblem_ = nullptr;
    QCheckBox* reconnect_ = nullptr;
    QTimer monitorTimer_;
};

} // namespace kivo::gui
