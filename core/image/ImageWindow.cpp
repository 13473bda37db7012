// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image/ImageWindow.h"

#include "core/app/Strings.h"
#include "core/link/PanelApp.h"
#include "core/mirror/DeviceMirror.h"

#include <algorithm>

namespace kivo {
namespace {

// The one window number whose caption comes from the string table instead of "&" and its digits.
constexpr int tenthWindow = 10;

} // namespace

unsigned ImageWindow::count() const
{
    // A mirror reporting no windows still counts one, so window 1 is always valid.
    return std::clamp(mirror_.windowCount, 1u, DeviceMirror::maxWindows);
}

bool ImageWindow::valid(int number) const
{
    return number >= 1 && number <= static_cast<int>(count());
}

int ImageWindow::number() const
{
    // Falls back from the current window to the top one, then to 1.
    if (valid(app_.currentWindow))
        return app_.currentWindow;
    return valid(app_.topWindow) ? app_.topWindow : 1;
}

const WindowRecord& ImageWindow::record() const { return mirror_.window(number()); }

WindowRecord& ImageWindow::record(int number) { return mirror_.window(number); }

int ImageWindow::makeCurrent()
{
    // Storing the fallback makes later calls see the same window even if the top window changes.
    app_.currentWindow = number();
    return app_.currentWindow;
}

std::string ImageWindow::caption(int number) const
{
    // Window 3 gives "&3", its digit the mnemonic, then any description suffix.
    std::string caption = number == tenthWindow ? std::string(loadString(StringId::window10Caption))
                                                : "&" + std::to_string(number);
    const std::string& description = mirror_.window(number).description;
    if (!description.empty())
        caption += formatString(StringId::windowDescriptionSuffix, description.c_str());
    return caption;
}

} // namespace kivo
