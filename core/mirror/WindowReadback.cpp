// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mirror/WindowReadback.h"

#include "core/app/PanelPages.h"
#include "core/app/ProgressSink.h"
#include "core/app/Prompter.h"
#include "core/link/PanelApp.h"
#include "core/mirror/CanvasGeometry.h"
#include "core/mirror/DeviceReplies.h"
#include "core/mirror/PanelState.h"
#include "core/mirror/Stacking.h"
#include "core/mirror/WindowReplies.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/settings/Profile.h"
#include "core/timing/TimingText.h"

#include <algorithm>
#include <array>

namespace kivo {
namespace {

constexpr int pauseBeforeRectQueryMs = 100;
// The active sizes a timing can have, and the widest input a window scales from.
constexpr int minActiveWidth = 200;
constexpr int minActiveHeight = 150;
constexpr int maxActive = 2048;
constexpr int maxInputWidth = 4000;

// For example, (10, 20, 300, 200) becomes "10 20 300 200".
std::string formatRect(int a, int b, int c, int d)
{
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
           std::to_string(d);
}

// One of the level and state queries of a window, and where its answer goes.
struct LevelItem {
    // Text shown while this item is asked of the windows.
    StringId progress;
    // Builds the command text for a window number.
    commands::WindowCommand query;
    // When false, RGB windows are skipped for this item.
    bool askedOfRgb;
    // Stores the parsed value. A reply that is empty or refused parses to nothing, so the window
    // keeps its old value.
    void (*store)(WindowRecord& window, std::string_view reply);
};

// The table order is the order of the queries: each item goes to every window before the next item
// starts.
constexpr std::array<LevelItem, 8> levelItems{{
    {StringId::brightnessProgress, &commands::brightnessQuery, true,
     [](WindowRecord& w, std::string_view r) {
         w.brightness = parseLevel(r).value_or(w.brightness);
     }},
    {StringId::contrastProgress, &commands::contrastQuery, true,
     [](WindowRecord& w, std::string_view r) { w.contrast = parseLevel(r).value_or(w.contrast); }},
    {StringId::saturationProgress, &commands::saturationQuery, false,
     [](WindowRecord& w, std::string_view r) {
         w.saturation = parseLevel(r).value_or(w.saturation);
     }},
    {StringId::hueProgress, &commands::hueQuery, false,
     [](WindowRecord& w, std::string_view r) { w.hue = parseLevel(r).value_or(w.hue); }},
    {StringId::gammaProgress, &commands::gammaQuery, true,
     [](WindowRecord& w, std::string_view r) { w.gamma = parseRealLevel(r).value_or(w.gamma); }},
    {StringId::motionProgress, &commands::motionQuery, false,
     [](WindowRecord& w, std::string_view r) {
         w.motionFilterOn = parseSwitch(r).value_or(w.motionFilterOn);
     }},
    {StringId::freezeProgress, &commands::freezeQuery, true,
     [](WindowRecord& w, std::string_view r) { w.frozen = parseSwitch(r).value_or(w.frozen); }},
    {StringId::inputProgress, &commands::inputQuery, false,
     [](WindowRecord& w, std::string_view r) {
         // An automatic input stays automatic whatever the reply says. An unreadable reply leaves
         // the connector unchanged.
         if (const auto svideo = parseSvideo(r))
             w.inputConnector = w.inputAuto ? InputConnector::automatic
                                : *svideo   ? InputConnector::svideo
                                            : InputConnector::composite;
     }},
}};

} // namespace

WindowReadback::WindowReadback(PanelContext context) : c_(context) {}

// The records are left untouched when the panel is not connected. When the reply names no window,
// the count is maxWindows, so every window is marked present. Presence is only ever set here,
// never cleared.
unsigned WindowReadback::readWindowTypes(std::string_view idReply)
{
    DeviceMirror& mirror = c_.state.mirror;
    if (!c_.app.connected())
        return DeviceMirror::maxWindows;
    const WindowTypes found = parseWindowTypes(idReply);
    for (std::size_t i = 0; i < found.types.size(); ++i)
        mirror.windows[i].inputType = found.types[i];
    for (unsigned i = 0; i < found.count; ++i)
        mirror.windows[i].present = true;
    return found.count;
}

bool WindowReadback::readStacking()
{
    DeviceMirror& mirror = c_.state.mirror;
    c_.progress.showProgressText(std::string(loadString(StringId::windowsProgress)));
    // Places are cleared before asking, so an unreadable reply leaves every window off and returns
    // false.
    for (WindowRecord& window : mirror.windows)
        window.priority = 0;
    const auto stacking = parseStacking(
        c_.channel.sendAndCollect(StringId::priorityAllQuery, true).text, mirror.windowCount);
    if (!stacking)
        return false;
    mirror.priorityListLength = stacking->listLength;
    for (std::size_t i = 0; i < mirror.windows.size(); ++i)
        mirror.windows[i].priority = stacking->priorities[i];
    // `front` is zero-based, and selectedWindow takes it as it is.
    if (stacking->front)
        mirror.selectedWindow = *stacking->front;
    return true;
}

bool WindowReadback::readOnOff()
{
    DeviceMirror& mirror = c_.state.mirror;
    // Only the windows the reply says are on get counted.
    mirror.windowsOn = 0;
    const auto on =
        parseOnOff(c_.channel.sendAndCollect(StringId::winAllQuery, true).text, mirror.windowCount);
    if (!on)
        return false;
    // This only removes places, so the places themselves come from readStacking. Windows beyond
    // the reply's list keep their place. renumberPriorities then closes the gaps and gives the
    // front window's number, or 0.
    for (std::size_t i = 0; i < on->size(); ++i) {
        if ((*on)[i])
            ++mirror.windowsOn;
        else
            mirror.windows[i].priority = 0;
    }
    c_.app.topWindow = renumberPriorities(mirror);
    return true;
}

bool WindowReadback::readWindowRect(commands::WindowCommand query, int window)
{
    // Waits pauseBeforeRectQueryMs (100 ms) before every rectangle query.
    c_.channel.pauseBeforeQuery(pauseBeforeRectQueryMs);
    const Reply reply = c_.channel.sendTextAndCollect(query(window), true);
    // A start-up does not ask how many windows there are: a device with fewer refuses the
    // placement of the ones it lacks, and those are not counted as its windows. Any other
    // refusal says nothing about the window.
    if (query == &commands::windowDestinationQuery && saysNoSuchWindow(reply.text))
        c_.state.mirror.window(window).present = false;
    // A refused reply gives no rectangle, so nothing is stored for a window just marked absent.
    const auto rect = parseWindowRect(reply.text);
    // The query's function pointer decides where the rectangle goes; any query other than
    // windowSourceQuery is stored as a destination.
    if (rect && query == &commands::windowSourceQuery)
        storeSource(window, *rect);
    else if (rect)
        storeDestination(window, *rect);
    return rect.has_value();
}

void WindowReadback::storeSource(int number, const RectReply& rect)
{
    WindowRecord& window = c_.state.mirror.window(number);
    // A source smaller than a tenth of the input cannot be shown; widen it from the right.
    window.sourceRect = {rect.left, rect.top,
                         rect.left + std::max(rect.width, window.inputWidth / 10),
                         rect.top + std::max(rect.height, window.inputHeight / 10)};
    window.sourceWidth = window.sourceRect.width();
    window.sourceHeight = window.sourceRect.height();
    window.sourceText = formatRect(rect.left, rect.top, rect.width, rect.height);
}

void WindowReadback::storeDestination(int number, const RectReply& rect)
{
    DeviceMirror& mirror = c_.state.mirror;
    WindowRecord& window = mirror.window(number);
    // Width and height become right and bottom edges in output pixels. The canvas size is then
    // read from viewRect.
    outputToView(mirror, number,
                 {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height});
    window.canvasWidth = window.viewRect.width();
    window.canvasHeight = window.viewRect.height();
}

void WindowReadback::readInputSize(int number)
{
    WindowRecord& window = c_.state.mirror.window(number);
    // An RGB window is not asked "mwsr"; its size follows from its timing. A reply saying RGB also
    // switches the window to this path.
    if (window.inputType == InputType::rgb) {
        readWindowTiming(number);
        return;
    }
    const Reply reply = c_.channel.sendTextAndCollect(commands::windowInputSizeQuery(number), true);
    const auto size = parseInputSize(reply.text);
    // An unreadable reply leaves the input kind and size as they were.
    if (!size)
        return;
    window.inputType = size->type;
    if (size->type == InputType::rgb) {
        readWindowTiming(number);
        return;
    }
    window.setInputSize(size->width, size->height);
}

void WindowReadback::readWindowTiming(int number)
{
    // Without a link, nothing is asked and the pages are not told.
    if (!c_.app.connected())
        return;
    const Reply reply = c_.channel.sendTextAndCollect(commands::windowTimingQuery(number), true);
    if (const auto status = parseHostReply(reply.text))
        storeWindowTiming(number, *status);
    // The pages are told even when the reply could not be read.
    c_.pages.mirrorChanged(MirrorPart::inputTiming);
}

void WindowReadback::storeWindowTiming(int number, const HostStatus& status)
{
    WindowRecord& window = c_.state.mirror.window(number);
    TimingRecord& timing = window.inputTiming;
    // locked is updated even when the reply carries no timing numbers.
    timing.locked = status.locked ? 1 : 0;
    if (!status.timing)
        return;
    copyTimingNumbers(*status.timing, timing);
    // Only a locked input warns. HACT 3000 warns (above 2048) yet is still taken as the input
    // width, since it is within maxInputWidth.
    if (timing.locked && (timing.HACT < minActiveWidth || timing.HACT > maxActive))
        c_.prompter.tell(
            formatString(StringId::badHactInput, number, timing.HACT, minActiveWidth, maxActive));
    if (timing.locked && (timing.VACT < minActiveHeight || timing.VACT > maxActive))
        c_.prompter.tell(
            formatString(StringId::badVactInput, number, timing.VACT, minActiveHeight, maxActive));
    // The height is taken from VACT only when the width is usable, and VACT is not checked itself.
    // HACT 100 gives 640 x 480.
    const bool usableWidth = timing.HACT >= minActiveWidth && timing.HACT <= maxInputWidth;
    window.inputWidth = usableWidth ? timing.HACT : 640;
    window.inputHeight = usableWidth ? timing.VACT : 480;
    keepDivisorsNonZero(timing);
}

void WindowReadback::readImageLevels(int only)
{
    DeviceMirror& mirror = c_.state.mirror;
    // only=3 gives first=last=3; only=0 covers windows 1 through windowCount.
    const int first = only == 0 ? 1 : only;
    const int last = only == 0 ? static_cast<int>(mirror.windowCount) : only;
    // Items form the outer loop, so each progress text is shown once.
    for (const LevelItem& item : levelItems) {
        c_.progress.showProgressText(std::string(loadString(item.progress)));
        for (int number = first; number <= last; ++number) {
            WindowRecord& window = mirror.window(number);
            if (window.inputType == InputType::rgb && !item.askedOfRgb)
                continue;
            const Reply reply = c_.channel.sendTextAndCollect(item.query(number), true);
            item.store(window, reply.text);
        }
    }
}

void WindowReadback::loadDescriptions(const Profile& profile)
{
    DeviceMirror& mirror = c_.state.mirror;
    // Both arrangements and descriptions cover only mirror.windowCount windows, as the mirror
    // holds it at this call.
    for (int number = 1; number <= UserArrangement::count; ++number)
        c_.state.arrangements[static_cast<std::size_t>(number - 1)].read(profile, number,
                                                                         mirror.windowCount);
    for (int number = 1; number <= static_cast<int>(mirror.windowCount); ++number)
        mirror.window(number).description =
            profile.readString("DESCRIPTIONS", "desc" + std::to_string(number));
    // The pages are told once, after every description is read.
    c_.pages.mirrorChanged(MirrorPart::descriptions);
}

} // namespace kivo
