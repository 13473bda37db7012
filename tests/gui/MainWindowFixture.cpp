// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/MainWindowFixture.h"

#include "core/mirror/CanvasGeometry.h"

#include <set>

namespace kivo::test {

// seen collects every id met; insert() reports false for a repeat, and that id then goes into
// shared. Children without the property give an invalid QVariant and are skipped. The result is in
// ascending order, with no duplicates.
std::vector<int> sharedControlIds(const QWidget& window)
{
    std::set<int> seen;
    std::set<int> shared;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QVariant id = control->property(gui::controlIdProperty);
        if (id.isValid() && !seen.insert(id.toInt()).second)
            shared.insert(id.toInt());
    }
    return {shared.begin(), shared.end()};
}

std::string placementLine(int number, const Rect& output)
{
    // Format: "wdr <number> <left> <top> <width> <height>\n".
    return "wdr " + std::to_string(number) + " " + std::to_string(output.left) + " " +
           std::to_string(output.top) + " " + std::to_string(output.width()) + " " +
           std::to_string(output.height()) + "\n";
}

std::string moveCommand(int number, const Rect& view, const Rect& placed, int outputWidth,
                        int outputHeight)
{
    // Canvas offsets from mapOrigin are scaled into output pixels with integer division. For
    // example, an offset of half of mapWidth with outputWidth 1024 gives left 512.
    const int left = (view.left - canvas::mapOrigin.x) * outputWidth / canvas::mapWidth;
    const int top = (view.top - canvas::mapOrigin.y) * outputHeight / canvas::mapHeight;
    return placementLine(number, {left, top, left + placed.width(), top + placed.height()});
}

MainWindowFixture::MainWindowFixture()
{
    // Each time port "scripted" is opened, the new forwarding link is remembered in panelLink; it
    // starts out aimed at the simulated device for the bring-up.
    opener.addBuiltInDevice("scripted", [this] {
        auto forwarding = std::make_unique<ForwardingLink>(simulated);
        panelLink = forwarding.get();
        return forwarding;
    });
    window = std::make_unique<gui::MainWindow>(
        SessionOptions{dir.file("Kivo.ini"), "scripted", dir.file("Kivolog.txt").string()},
        CommandChannel::Seams{clock, keys, prompter, processExit, busy}, opener, requests);
    // The size the pages' tests were drawn at, whatever the test screen's size.
    window->resize(900, 540);
}

void MainWindowFixture::startUp()
{
    window->startUp();
    // panelLink stays null when the scripted port was never opened, for example when the port name
    // was changed to "nowhere".
    if (panelLink)
        panelLink->retarget(link);
}

} // namespace kivo::test
