// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kivo {

class PanelApp;
struct DeviceMirror;
struct WindowRecord;

// The window the Image Controls page adjusts: the current one, or the front one when there is
// none, among the windows the device has.
class ImageWindow {
public:
    ImageWindow(PanelApp& app, DeviceMirror& mirror) : app_(app), mirror_(mirror) {}

    int number() const;
    unsigned count() const;
    bool valid(int number) const;
    const WindowRecord& record() const;
    WindowRecord& record(int number);
    // Makes the adjusted window the current one and gives its number.
    int makeCurrent();
    // A window's radio button: its number with its mnemonic, and its description.
    std::string caption(int number) const;

private:
    PanelApp& app_;
    DeviceMirror& mirror_;
};

} // namespace kivo
