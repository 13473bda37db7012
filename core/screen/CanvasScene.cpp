// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/CanvasScene.h"

#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/mirror/CanvasGeometry.h"
#include "core/mirror/DeviceMirror.h"
#include "core/screen/WindowTracker.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kivo {
namespace {

using canvas::canvasRect;

// The white inside of a frame: a 4-pixel border on three sides and an 11-pixel band on top.
constexpr int border = 4;
// Also the height of the swap marker and the offset of the inner rectangle's top; every label line
// is measured down from the lower edge of this band, not from the window's top.
constexpr int topBand = 11;
// Label lines below the band, and the heights from which each shows.
constexpr int textLeft = 7;
constexpr int titleLine = 12;
// The maximised label shares the title's line but starts this far from the visible left edge, not
// from textLeft.
constexpr int maximisedLeft = 103;
constexpr int stackingLine = 24;
constexpr int outputLine = 35;
constexpr int descriptionLine = 44;
// Heights count from the band's lower edge to the visible bottom. For example, 50 pixels below the
// band shows the title, the stacking place (37) and the output rectangle (45), but no description
// (55).
constexpr int stackingFromHeight = 37;
constexpr int outputFromHeight = 45;
constexpr int descriptionFromHeight = 55;
// Up to this visible width the title is short.
constexpr int shortTitleWidth = 82;
// Description characters that fit: a quarter of the width inside the frame.
constexpr int descriptionCharacterWidth = 4;
// The marker spans these offsets from the visible left edge, giving a box 14 pixels wide and as
// tall as the top band.
constexpr int markerLeft = 14;
constexpr int markerRight = 28;
// A blinking marker is hidden for the first half of each period and shown for the second, by
// nowMs.
constexpr std::int64_t blinkPeriodMs = 600;

// Indexed by stacking place minus one, so only places 1 to 10 have a label; labelsOf checks that
// range before asking for one.
constexpr std::array<StringId, 10> stackingLabels{
    StringId::activeLabel, StringId::secondLabel, StringId::thirdLabel,   StringId::fourthLabel,
    StringId::fifthLabel,  StringId::sixthLabel,  StringId::seventhLabel, StringId::eighthLabel,
    StringId::ninthLabel,  StringId::tenthLabel,
};

// The first present window at `place` that shows on the canvas; 0 if none.
int windowAt(const DeviceMirror& mirror, int place)
{
    // Scans every window slot, not just the first windowCount. When several windows share a place,
    // the lowest number wins. A window whose view lies wholly off the canvas is skipped.
    for (int number = 1; number <= static_cast<int>(DeviceMirror::maxWindows); ++number) {
        const WindowRecord& w = mirror.window(number);
        if (w.present && w.priority == place && w.viewRect.intersects(canvasRect))
            return number;
    }
    return 0;
}

// The part of the input the window shows, drawn inside its view rectangle, when it is not the
// whole input.
std::optional<Rect> sourceFrame(const WindowRecord& w)
{
    // Normalised first, so a source given with swapped corners still compares by its true size.
    const Rect source = w.sourceRect.normalized();
    if (!w.showSourceFrame || w.inputWidth <= 0 || w.inputHeight <= 0)
        return std::nullopt;
    // No frame when the source covers the whole input in both directions; being smaller along one
    // axis is enough to get one.
    if (source.width() >= w.inputWidth && source.height() >= w.inputHeight)
        return std::nullopt;
    const Rect& v = w.viewRect;
    // Maps input coordinates proportionally into the view, with the product in 64 bits. For
    // example, view left 100, width 200, input width 1920 and sx 960 give 100 + 200 * 960 / 1920 =
    // 200.
    const auto x = [&](int sx) {
        return static_cast<int>(v.left + std::int64_t{v.width()} * sx / w.inputWidth);
    };
    const auto y = [&](int sy) {
        return static_cast<int>(v.top + std::int64_t{v.height()} * sy / w.inputHeight);
    };
    return Rect{x(source.left), y(source.top), x(source.right), y(source.bottom)};
}

// The front window gets the plain first label instead of the active one when its visible width is
// below the minimum view width or a presentation runs. A place outside 1..10 throws from at().
std::string stackingLabel(int place, int visibleWidth, bool playing)
{
    if (place == 1 && (visibleWidth < canvas::minViewWidth || playing))
        return std::string(loadString(StringId::firstLabel));
    return std::string(loadString(stackingLabels.at(static_cast<std::size_t>(place - 1))));
}

// Positions come from the part of the view inside the canvas, so a window partly off the canvas
// keeps its text in sight. Title, maximised and stacking labels clip to the canvas; output and
// description lines clip to the visible part.
std::vector<CanvasLabel> labelsOf(const DeviceMirror& mirror, int number, bool playing)
{
    const WindowRecord& w = mirror.window(number);
    const Rect visible = w.viewRect.intersected(canvasRect);
    const int left = visible.left + textLeft;
    const int band = visible.top + topBand;
    // Negative when less than the band shows, and then only the title and maximised label are
    // added.
    const int height = visible.bottom - band;
    std::vector<CanvasLabel> labels;
    const StringId title =
        visible.width() <= shortTitleWidth ? StringId::shortWindowTitle : StringId::windowTitle;
    labels.push_back(
        {formatString(title, number), {left, band + titleLine}, LabelFont::system, canvasRect});
    if (w.maximised)
        labels.push_back({std::string(loadString(StringId::maximisedLabel)),
                          {visible.left + maximisedLeft, band + titleLine},
                          LabelFont::system,
                          canvasRect});
    // A window that is off (priority 0) gets no stacking label.
    if (height >= stackingFromHeight && w.priority >= 1 && w.priority <= 10)
        labels.push_back({stackingLabel(w.priority, visible.width(), playing),
                          {left, band + stackingLine},
                          LabelFont::label,
                          canvasRect});
    if (height >= outputFromHeight) {
        const Rect d = outputRectOf(mirror, number);
        labels.push_back(
            {formatString(StringId::outputRectLabel, d.left, d.top, d.width(), d.height()),
             {left, band + outputLine},
             LabelFont::small,
             visible});
    }
    if (height >= descriptionFromHeight) {
        // Uses the full view width, not the visible part. For example, width 100 gives (100 - 8) /
        // 4 = 23 characters; a view narrower than 8 gives a negative count, clamped to 0 below.
        const int fits = (w.viewRect.width() - 2 * border) / descriptionCharacterWidth;
        labels.push_back({std::string(firstCharacters(w.description,
                                                      static_cast<std::size_t>(std::max(fits, 0)))),
                          {left, band + descriptionLine},
                          LabelFont::small,
                          visible});
    }
    return labels;
}

// Keeps only the handles WindowTracker reports as present for this view, in its order.
std::vector<Rect> handlesOf(const Rect& view)
{
    std::vector<Rect> shown;
    for (const auto& handle : WindowTracker::handles(view))
        if (handle)
            shown.push_back(*handle);
    return shown;
}

DrawnWindow drawWindow(const DeviceMirror& mirror, int number, const SceneOptions& options)
{
    const WindowRecord& w = mirror.window(number);
    const bool front = w.priority == 1;
    DrawnWindow drawn;
    drawn.number = number;
    drawn.frame = w.viewRect;
    // Only the front window is drawn in the active colour, and not during a presentation; the
    // source frame below ignores the presentation.
    drawn.frameColour = front && !options.playing ? canvasColours::active : canvasColours::inactive;
    drawn.inner = {w.viewRect.left + border, w.viewRect.top + topBand, w.viewRect.right - border,
                   w.viewRect.bottom - border};
    drawn.sourceFrame = sourceFrame(w);
    drawn.sourceColour = front ? canvasColours::active : canvasColours::inactive;
    drawn.labels = labelsOf(mirror, number, options.playing);
    if (const auto marker = markerRect(w, options.playing)) {
        // For example, nowMs 250 gives 250 < 300, so the marker is hidden; nowMs 900 gives 900 %
        // 600 = 300, so it shows.
        const bool dark = w.blink && options.nowMs % blinkPeriodMs < blinkPeriodMs / 2;
        if (!dark) {
            drawn.marker = marker;
            drawn.markerColour = w.blink ? canvasColours::markerBlink : canvasColours::marker;
        }
    }
    // Sizing handles appear only on the front window, and only when the option asks for them, it
    // is not maximised, blinking is disabled and no presentation runs.
    if (front && options.sizingMarkers && !w.maximised && mirror.blinkEnabled == 0 &&
        !options.playing)
        drawn.handles = handlesOf(w.viewRect);
    return drawn;
}

} // namespace

// Placed from the visible part's top-left corner and dropped unless it lies wholly inside the
// canvas. For example, a visible part starting less than 28 pixels from the canvas's right edge
// gets no marker.
std::optional<Rect> markerRect(const WindowRecord& w, bool playing)
{
    if (playing || (w.priority == 1 && w.maximised))
        return std::nullopt;
    const Rect visible = w.viewRect.intersected(canvasRect);
    const Rect marker{visible.left + markerLeft, visible.top, visible.left + markerRight,
                      visible.top + topBand};
    if (marker.intersected(canvasRect) != marker)
        return std::nullopt;
    return marker;
}

CanvasScene buildCanvasScene(const DeviceMirror& mirror, const SceneOptions& options)
{
    CanvasScene scene{canvasRect, {}, std::nullopt};
    const auto count = std::min(mirror.windowCount, DeviceMirror::maxWindows);
    // Walks stacking places from the back (count) to the front (1), so the front window is
    // appended and drawn last; places with no visible window are skipped.
    for (int place = static_cast<int>(count); place >= 1; --place)
        if (const int number = windowAt(mirror, place); number != 0)
            scene.windows.push_back(drawWindow(mirror, number, options));
    // The focus frame uses the whole normalised view, not only its visible part, and only for
    // numbers within count.
    if (options.focusedWindow >= 1 && options.focusedWindow <= static_cast<int>(count))
        scene.focusFrame = mirror.window(options.focusedWindow).viewRect.normalized();
    return scene;
}

} // namespace kivo
