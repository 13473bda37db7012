// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panel/HelpWindow.h"

#include "gui/app/QtStrings.h"
#include "gui/image/ImageControlsPage.h"
#include "gui/inputs/InputsPage.h"
#include "gui/output/OutputPage.h"
#include "gui/presentations/PresentationPage.h"
#include "gui/screen/VirtualScreenPage.h"
#include "gui/serial/SerialPortPage.h"
#include "gui/terminal/TerminalPage.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include <array>

namespace kivo::gui {
namespace {

// Each page asks for help by its context number; its topic is the file named after it.
struct HelpTopic {
    int context;
    const char* file;
};
// Every page with help has one entry; topicPath searches the seven in order.
constexpr std::array<HelpTopic, 7> helpTopics{{
    {VirtualScreenPage::helpContextId, "virtual-screen.html"},
    {PresentationPage::helpContextId, "presentation.html"},
    {ImageControlsPage::helpContextId, "image-controls.html"},
    {OutputPage::helpContextId, "output.html"},
    {InputsPage::helpContextId, "inputs.html"},
    {SerialPortPage::helpContextId, "serial-port.html"},
    {TerminalPage::helpContextId, "terminal.html"},
}};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setWindowTitle(qtString(StringId::helpWindowTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    // The starting size only; the operator can resize the window.
    resize(520, 420);
}

QString HelpWindow::topicPath(int context)
{
    // The first entry with the context wins: OutputPage's context 5 gives "qrc:/help/output.html".
    // A context not in the table gives an empty string.
    for (const HelpTopic& topic : helpTopics)
        if (topic.context == context)
            return QStringLiteral("qrc:/help/") + QString::fromLatin1(topic.file);
    return {};
}

void HelpWindow::showTopic(int context)
{
    browser_->setSource(QUrl(topicPath(context)));
    // show does not block, and raise with activateWindow brings an already open window to the
    // front.
    show();
    raise();
    activateWindow();
}

} // namespace kivo::gui
