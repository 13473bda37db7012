// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kivo {

// The main window's pages, in their order on the sheet.
enum class Page {
    virtualScreen,
    presentationEngine,
    imageControls,
    output,
    inputs,
    serialPort,
    terminal,
};
inline constexpr int pageCount = 7;

// The parts of the panel's state that the bring-up and readback fill, for the pages that show
// them to draw again.
enum class MirrorPart {
    presentations, // the presentations, read again from the ini file
    serialPort,    // the Serial Port page's layout, the device's baud rate and echo
    timingLists,   // both timing lists
    outputTiming,  // the output status and timing
    inputTiming,   // the input timing of a window
    descriptions,  // the window descriptions and the arrangement names
    windows,       // the windows: on or off, stacking, rectangles
};

// What the bring-up and readback ask of the pages. Every call does nothing by default, so the
// core runs whole before a page exists, and a headless front end overrides only what it shows.
class PanelPages {
public:
    virtual ~PanelPages() = default;

    virtual void showPage(Page /*page*/) {}
    // During a bring-up the Terminal page shows its progress controls instead of its text.
    virtual void showBringUpProgress(bool /*shown*/) {}
    virtual void showAbortHint(const std::string& /*text*/) {}
    virtual void repaintTerminal() {}

    // This part of the mirror changed: the pages that show it draw it again.
    virtual void mirrorChanged(MirrorPart /*part*/) {}
};

} // namespace kivo
