// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen/VirtualScreen.h"

#include "core/app/KeyState.h"
#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/link/PanelApp.h"
#include "core/mirror/CanvasGeometry.h"
#include "core/mirror/PanelState.h"
#include "core/mirror/Stacking.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/screen/PresetArrangements.h"
#include "core/screen/ViewRules.h"
#include "core/settings/Profile.h"

#include <algorithm>
#include <vector>

namespace kivo {
namespace {

// arrange sends the group off and on lines only from this revision on.
constexpr double firstGroupFirmware = 3.0;
constexpr std::size_t maxDescriptionLength = 22;
const char* const descriptionsSection = "DESCRIPTIONS";

// Profile key for a window's description, for example "desc3".
std::string descriptionKey(int number) { return "desc" + std::to_string(number); }

} // namespace

VirtualScreen::VirtualScreen(ScreenContext context)
    : c_(context), group_(context.channel, context.state.mirror)
{
    // Every window's full rectangle is the whole canvas; applyUserArrangement compares stored
    // views against it to decide maximised.
    for (WindowRecord& window : c_.state.mirror.windows)
        window.fullRect = canvas::canvasRect;
}

DeviceMirror& VirtualScreen::mirror() { return c_.state.mirror; }

unsigned VirtualScreen::windowCount() const
{
    // Capped, so a device report above the maximum never indexes past the window slots.
    return std::min(c_.state.mirror.windowCount, DeviceMirror::maxWindows);
}

void VirtualScreen::fitToCanvas(int number)
{
    WindowRecord& window = mirror().window(number);
    // Size is clamped before the move, because keepVisible only translates. The output placement
    // is then derived from the corrected view.
    window.viewRect = keepVisible(clampToMapSize(window.viewRect));
    viewToOutput(mirror(), number);
}

void VirtualScreen::sendWindowPlacement(int number)
{
    const WindowRecord& window = mirror().window(number);
    // The view is corrected even in apply-only mode, so the mirror matches what apply will later
    // send.
    fitToCanvas(number);
    if (onApplyOnly_)
        return;
    // While an arrangement is applied, single priority lines are skipped; applyUserArrangement
    // sends the whole order in one line afterwards.
    if (!mirror().applyingArrangement)
        c_.channel.sendCommand(commands::priority(number, window.priority));
    sendPlacementLine(number);
}

void VirtualScreen::sendPlacementLine(int number)
{
    WindowRecord& window = mirror().window(number);
    const Rect& d = window.destRect;
    c_.channel.sendCommand(commands::place(number, d.left, d.top, d.width(), d.height()));
    // A new placement restarts the picture.
    window.frozen = false;
}

void VirtualScreen::place(int number, const Rect& output)
{
    // Any explicit placement un-maximises the window, and its view is derived from the output
    // rectangle.
    mirror().window(number).maximised = false;
    outputToView(mirror(), number, output);
    if (!onApplyOnly_)
        sendPlacementLine(number);
}

void VirtualScreen::renumber() { c_.app.topWindow = renumberPriorities(mirror()); }

void VirtualScreen::raise(int number)
{
    WindowRecord& raised = mirror().window(number);
    // The front window and windows that are off keep their places.
    if (raised.priority == 1 || raised.priority == 0)
        return;
    // Only windows in front of the raised one move back one. For example, places 1, 2, 3 become 2,
    // 3, 1 when the third window is raised.
    for (WindowRecord& window : mirror().windows)
        if (window.priority != 0 && window.priority < raised.priority)
            ++window.priority;
    raised.priority = 1;
    mirror().selectedWindow = number - 1;
    renumber();
    if (!onApplyOnly_)
        c_.channel.sendCommand(commands::raise(number));
}

void VirtualScreen::switchWindow(int number, bool on)
{
    WindowRecord& switched = mirror().window(number);
    // Nothing happens when the window is already in the requested state.
    if (on == (switched.priority != 0))
        return;
    if (!onApplyOnly_) {
        group_.sendSwitch(number, on);
        if (on)
            c_.channel.sendCommand(commands::raise(number));
    }
    const int place = switched.priority;
    // Switching on pushes every window that is on back one and puts this one at the front.
    // Switching off pulls forward those behind it: off at place 2 of 3 turns place 3 into 2.
    for (WindowRecord& window : mirror().windows) {
        if (on && window.priority != 0)
            ++window.priority;
        else if (!on && window.priority > place)
            --window.priority;
    }
    switched.priority = on ? 1 : 0;
    renumber();
    mirror().windowsOn = countWindowsOn(mirror());
}

void VirtualScreen::apply()
{
    // Apply-only mode is lifted for the duration so every line is sent: all off, each placement,
    // then on or off by priority. The mode is restored afterwards.
    const bool mode = onApplyOnly_;
    onApplyOnly_ = false;
    group_.sendAllState(windowCount(), loadString(StringId::offWord));
    for (int number = 1; number <= static_cast<int>(windowCount()); ++number)
        sendWindowPlacement(number);
    group_.sendAllOnOff(windowCount());
    onApplyOnly_ = mode;
}

void VirtualScreen::restoreInitialSize(int number)
{
    WindowRecord& window = mirror().window(number);
    // Keeps the top-left corner and resets the size to the window's initial canvas size.
    window.viewRect.right = window.viewRect.left + window.canvasWidth;
    window.viewRect.bottom = window.viewRect.top + window.canvasHeight;
    if (window.priority != 0) {
        sendWindowPlacement(number);
        return;
    }
    // A window that is off has no place in the stack to send, only its rectangle.
    fitToCanvas(number);
    if (!onApplyOnly_)
        sendPlacementLine(number);
}

void VirtualScreen::restoreInitialSizes()
{
    // Covers every slot up to the maximum, but only windows that are present and on.
    for (int number = 1; number <= static_cast<int>(DeviceMirror::maxWindows); ++number) {
        const WindowRecord& window = mirror().window(number);
        if (window.priority != 0 && window.present)
            restoreInitialSize(number);
    }
}

bool VirtualScreen::arrange(int mode)
{
    const auto preset = presetFromMode(mode);
    if (!preset) {
        c_.prompter.tell(formatString(StringId::unknownArrangementMode, mode));
        return false;
    }
    std::vector<int> stack; // window numbers, the front one first
    // Builds the stack by place; places no window holds are skipped, so the stack holds only
    // windows that are on.
    for (int place = 1; place <= static_cast<int>(windowCount()); ++place)
        for (int number = 1; number <= static_cast<int>(windowCount()); ++number)
            if (mirror().window(number).priority == place) {
                stack.push_back(number);
                break;
            }
    const std::vector<Placement> placements =
        presetPlacements(*preset, static_cast<unsigned>(stack.size()),
                         static_cast<unsigned>(std::max(mirror().outputWidth, 0)),
                         static_cast<unsigned>(std::max(mirror().outputHeight, 0)));
    // No placements for fewer than two windows or an output size of 0 or above 65535 (negative
    // sizes were raised to 0). Then nothing is sent and the result is false.
    if (placements.empty())
        return false;
    const bool groups = !onApplyOnly_ && mirror().firmwareRevision >= firstGroupFirmware;
    if (groups)
        group_.sendAllState(windowCount(), loadString(StringId::offWord));
    for (std::size_t k = 0; k < stack.size(); ++k) {
        const Placement& p = placements[k];
        // A placement's width and height become the rectangle's right and bottom corners.
        place(stack[k], {p.left, p.top, p.left + p.width, p.top + p.height});
    }
    if (groups)
        group_.sendAllOnOff(windowCount());
    c_.app.maximisedFlag = false;
    return true;
}

VirtualScreen::UserOutcome VirtualScreen::userArrangement(int number)
{
    const UserArrangement& arrangement =
        c_.state.arrangements.at(static_cast<std::size_t>(number - 1));
    const bool shift = c_.keys.shiftHeld();
    // A stored arrangement applies at once. Holding Shift or an empty slot asks first: overwrite
    // when set, set when Shift is held, otherwise the unset question. Any answer but OK declines.
    if (arrangement.set && !shift) {
        applyUserArrangement(number);
        return UserOutcome::applied;
    }
    const StringId question = arrangement.set ? StringId::overwriteArrangementQuestion
                              : shift         ? StringId::setArrangementQuestion
                                              : StringId::unsetArrangementQuestion;
    const Prompter::Answer answer = c_.prompter.ask(
        formatString(question, number), Prompter::Buttons::okCancel, Prompter::Icon::question, {});
    if (answer != Prompter::Answer::ok)
        return UserOutcome::declined;
    storeUserArrangement(number);
    return UserOutcome::stored;
}

void VirtualScreen::applyUserArrangement(int number)
{
    const UserArrangement& arrangement =
        c_.state.arrangements.at(static_cast<std::size_t>(number - 1));
    // Suppresses the per-window priority lines in sendWindowPlacement until the order is sent as
    // one line below.
    mirror().applyingArrangement = true;
    if (!onApplyOnly_)
        group_.sendAllState(windowCount(), loadString(StringId::offWord));
    mirror().windowsOn = 0;
    for (int b = 1; b <= static_cast<int>(windowCount()); ++b) {
        const std::size_t slot = static_cast<std::size_t>(b - 1);
        WindowRecord& window = mirror().window(b);
        const Rect& stored = arrangement.rects[slot];
        const int place = arrangement.priorities[slot];
        // A slot is turned off when its stored rectangle is empty, the window is absent or its
        // stored priority is 0.
        if (stored.isEmpty() || !window.present || place == 0) {
            window.priority = 0;
            continue;
        }
        window.viewRect = stored.normalized();
        window.priority = place;
        ++mirror().windowsOn;
        // Maximised exactly when the stored view equals the whole canvas; the front window's state
        // sets the app flag.
        window.maximised = window.viewRect == window.fullRect;
        if (place == 1)
            c_.app.maximisedFlag = window.maximised;
        sendWindowPlacement(b);
    }
    // Stored priorities may have gaps, so they are renumbered before the group priority line is
    // built.
    renumber();
    if (!onApplyOnly_) {
        group_.sendPriorityAll(windowCount());
        group_.sendAllOnOff(windowCount());
    }
    mirror().applyingArrangement = false;
}

void VirtualScreen::storeUserArrangement(int number)
{
    UserArrangement& arrangement = c_.state.arrangements.at(static_cast<std::size_t>(number - 1));
    arrangement.set = true;
    for (int b = 1; b <= static_cast<int>(windowCount()); ++b) {
        const std::size_t slot = static_cast<std::size_t>(b - 1);
        // Stores normalised views and priorities for the first windowCount windows only.
        arrangement.rects[slot] = mirror().window(b).viewRect.normalized();
        arrangement.priorities[slot] = mirror().window(b).priority;
    }
    checkWritten(arrangement.write(c_.app.profile(), number, windowCount()));
}

void VirtualScreen::setArrangementName(int number, const std::string& name)
{
    UserArrangement& arrangement = c_.state.arrangements.at(static_cast<std::size_t>(number - 1));
    arrangement.description = operatorText(name, UserArrangement::maxNameLength);
    checkWritten(arrangement.writeName(c_.app.profile(), number));
}

void VirtualScreen::setDescription(int number, const std::string& text)
{
    WindowRecord& window = mirror().window(number);
    window.description = operatorText(text, maxDescriptionLength);
    checkWritten(c_.app.profile().writeString(descriptionsSection, descriptionKey(number),
                                              window.description));
}

bool VirtualScreen::clearDescriptions()
{
    const Prompter::Answer answer =
        c_.prompter.ask(std::string(loadString(StringId::clearDescriptionsQuestion)),
                        Prompter::Buttons::okCancel, Prompter::Icon::question, {});
    if (answer != Prompter::Answer::ok)
        return false;
    // Descriptions are cleared in the mirror first; the profile then gets one batched write of
    // empty values.
    std::vector<Profile::Entry> cleared;
    for (int number = 1; number <= static_cast<int>(windowCount()); ++number) {
        mirror().window(number).description.clear();
        cleared.emplace_back(descriptionKey(number), std::string());
    }
    checkWritten(c_.app.profile().writeStrings(descriptionsSection, cleared));
    return true;
}

void VirtualScreen::checkWritten(bool written)
{
    // A failed write shows the profile's last error as a warning with only an OK button; the
    // answer is ignored.
    if (!written)
        c_.prompter.ask(c_.app.profile().lastWriteError(), Prompter::Buttons::ok,
                        Prompter::Icon::warning, {});
}

} // namespace kivo
