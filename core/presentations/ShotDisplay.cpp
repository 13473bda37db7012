// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/presentations/ShotDisplay.h"

#include "core/app/Clock.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/link/PanelApp.h"
#include "core/mirror/PanelState.h"
#include "core/mirror/Stacking.h"
#include "core/protocol/CommandChannel.h"

#include <algorithm>

namespace kivo {
namespace {

// Time the device needs between a window's commands, so that it never shows a half-moved
// window.
constexpr int afterPlacementMs = 25;
// This delay comes before a window is switched on, and only once something has been sent ahead of
// it.
constexpr int beforeSwitchOnMs = 120;
// This delay falls between sending every window's priority and the group on/off command in
// sendWhole.
constexpr int beforeOnOffMs = 100;
// A refused command and the device's words are shown on one line, cut to these lengths.
constexpr std::size_t maxShownCommand = 60;
constexpr std::size_t maxShownAnswer = 60;

// The '&' marks each button's access key; the tenth window uses "0".
constexpr std::array<const char*, Shot::windows> buttonCaptions{"&1", "&2", "&3", "&4", "&5",
                                                                "&6", "&7", "&8", "&9", "1&0"};

} // namespace

ShotDisplay::ShotDisplay(ScreenContext context, VirtualScreen& screen, Clock& clock)
    : c_(context), screen_(screen), clock_(clock), group_(context.channel, context.state.mirror)
{
}

DeviceMirror& ShotDisplay::mirror() const { return c_.state.mirror; }

int ShotDisplay::windowCount() const
{
    // The device's window count is capped at the mirror's capacity.
    return static_cast<int>(std::min(mirror().windowCount, DeviceMirror::maxWindows));
}

int ShotDisplay::shownPriority(const Shot& shot, int number) const
{
    const WindowRecord& w = mirror().window(number);
    // A window the panel disabled, or an RGB input whose timing is not locked, is shown off
    // whatever the shot says.
    const bool unlockedRgb = w.inputType == InputType::rgb && !w.inputTiming.locked;
    return w.disabledByPanel || unlockedRgb ? 0
                                            : shot.priority[static_cast<std::size_t>(number - 1)];
}

void ShotDisplay::findSingleChange(const Shot& shot)
{
    // Windows that differ from the mirror are counted. Only when exactly one differs are its
    // number and mask kept; with none or several, changedWindow_ stays -1 and sendCommands sends
    // the whole configuration.
    changedWindow_ = -1;
    changeMask_ = 0;
    int changed = 0;
    for (int number = 1; number <= windowCount(); ++number) {
        const WindowRecord& w = mirror().window(number);
        const int shown = shownPriority(shot, number);
        const Rect& rect = shot.rect[static_cast<std::size_t>(number - 1)];
        // A window that is on in both with the same rectangle counts as unchanged, even if its
        // stacking place differs.
        const bool offInBoth = shown == 0 && w.priority == 0;
        const bool sameOn =
            shown != 0 && w.priority != 0 && rect.normalized() == w.viewRect.normalized();
        if (offInBoth || sameOn)
            continue;
        ++changed;
        changedWindow_ = number;
        // Example: a window that was off and is shown at a new rectangle gets rectangle | priority
        // | goesOn.
        changeMask_ = (rect.normalized() != w.viewRect.normalized() ? rectangle : 0) |
                      (shown != w.priority ? priority : 0) | (w.priority == 0 ? goesOn : 0) |
                      (shown == 0 ? goesOff : 0);
    }
    if (changed != 1) {
        changedWindow_ = -1;
        changeMask_ = 0;
    }
}

void ShotDisplay::applyShot(const Shot& shot)
{
    // This must run before the loop below overwrites the mirror, because it compares the shot
    // against the mirror's present state.
    findSingleChange(shot);
    mirror().windowsOn = 0;
    unlockedLeftOff_.clear();
    for (int number = 1; number <= windowCount(); ++number) {
        WindowRecord& w = mirror().window(number);
        w.priority = shownPriority(shot, number);
        // These are windows the shot wants on but that are shown off only for an unlocked RGB
        // input. notes() names them.
        if (w.priority == 0 && !w.disabledByPanel &&
            shot.priority[static_cast<std::size_t>(number - 1)] != 0)
            unlockedLeftOff_.push_back(number);
        if (w.priority == 0)
            continue;
        ++mirror().windowsOn;
        w.viewRect = shot.rect[static_cast<std::size_t>(number - 1)].normalized();
        // A window counts as maximised when its view fills its full rectangle. The front-most
        // window's state goes to the app flag.
        w.maximised = w.viewRect == w.fullRect;
        if (w.priority == 1)
            c_.app.maximisedFlag = w.maximised;
    }
    lastShownMsecs_ = shot.msecs;
    renumber();
}

void ShotDisplay::renumber() { c_.app.topWindow = renumberPriorities(mirror()); }

void ShotDisplay::sendConfiguration()
{
    // This is recorded so notes() can say the shot was not sent.
    sentOnApplyOnly_ = screen_.onApplyOnly();
    // Each answer is read as its command goes out: a refused line is told, not passed over.
    c_.channel.beginAnswerCheck();
    sendCommands();
    delivery_ = c_.channel.endAnswerCheck();
}

void ShotDisplay::sendCommands()
{
    // The flag is set only for the duration of the sends below.
    mirror().applyingArrangement = true;
    if (changedWindow_ > 0)
        sendSingleWindow();
    else
        sendWhole();
    mirror().applyingArrangement = false;
}

std::string ShotDisplay::deliveryProblem() const
{
    // An empty text means the device took the configuration.
    if (delivery_.taken())
        return {};
    const std::string command = operatorText(delivery_.command, maxShownCommand);
    // A refused line shows both the command and the answer. Otherwise, the message depends on
    // whether any answer came back at all.
    if (delivery_.refused)
        return formatString(StringId::shotRefused, command.c_str(),
                            operatorText(delivery_.answer, maxShownAnswer).c_str());
    return formatString(delivery_.answer.empty() ? StringId::shotUnanswered
                                                 : StringId::shotAnswerUnreadable,
                        command.c_str());
}

std::string ShotDisplay::notes() const
{
    std::vector<std::string> notes;
    if (!unlockedLeftOff_.empty()) {
        std::string numbers;
        for (const int number : unlockedLeftOff_)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        notes.push_back(formatString(unlockedLeftOff_.size() == 1
                                         ? StringId::unlockedWindowLeftOff
                                         : StringId::unlockedWindowsLeftOff,
                                     numbers.c_str()));
    }
    if (sentOnApplyOnly_)
        notes.emplace_back(loadString(StringId::shotsNotSentOnApplyOnly));
    if (const std::string problem = deliveryProblem(); !problem.empty())
        notes.push_back(formatString(StringId::shotNotTaken, problem.c_str()));
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "\n") + note;
    return text;
}

void ShotDisplay::sendSingleWindow()
{
    const int w = changedWindow_;
    const int mask = changeMask_;
    const auto count = static_cast<unsigned>(windowCount());
    // A window going on is placed, then restacked, then switched on. The waits only follow
    // commands that actually went out, and a placement under on-apply-only counts as not sent.
    if (mask & goesOn) {
        // Only what went out before needs the device to settle.
        bool sent = false;
        if (mask & rectangle) {
            screen_.sendWindowPlacement(w);
            sent = !screen_.onApplyOnly();
        }
        if (mask & priority) {
            if (sent)
                clock_.sleepMs(afterPlacementMs);
            group_.sendPriorityAll(count);
            sent = true;
        }
        if (sent)
            clock_.sleepMs(beforeSwitchOnMs);
        group_.sendSwitch(w, true);
    } else if (mask & goesOff) {
        group_.sendSwitch(w, false);
    } else if (mask & rectangle) {
        group_.sendSwitch(w, false);
        clock_.sleepMs(beforeSwitchOnMs);
        screen_.sendWindowPlacement(w);
        if (mask & priority) {
            clock_.sleepMs(afterPlacementMs);
            group_.sendPriorityAll(count);
        }
        clock_.sleepMs(beforeSwitchOnMs);
        group_.sendSwitch(w, true);
    } else if (mask & priority) {
        group_.sendPriorityAll(count);
    }
}

void ShotDisplay::sendWhole()
{
    const auto count = static_cast<unsigned>(windowCount());
    const bool sending = !screen_.onApplyOnly();
    if (sending)
        group_.sendAllState(count, loadString(StringId::offWord));
    for (int number = 1; number <= windowCount(); ++number) {
        WindowRecord& w = mirror().window(number);
        // Windows with an empty view, not present, off or disabled by the panel are set off in the
        // mirror and not placed.
        if (w.viewRect.isEmpty() || !w.present || w.priority == 0 || w.disabledByPanel)
            w.priority = 0;
        else
            screen_.sendWindowPlacement(number);
    }
    if (!sending)
        return;
    group_.sendPriorityAll(count);
    // Every priority goes out first, then after the wait the on/off state of every window.
    clock_.sleepMs(beforeOnOffMs);
    group_.sendAllOnOff(count);
}

void ShotDisplay::toggleWindow(int number, bool altHeld)
{
    WindowRecord& w = mirror().window(number);
    // rememberedPriority_ keeps the place a window had when it was switched off, so switching it
    // on restores that place.
    int& remembered = rememberedPriority_.at(static_cast<std::size_t>(number - 1));
    const bool switchingOn = w.priority == 0;
    if (!switchingOn) {
        remembered = w.priority;
        w.priority = 0;
        // With Alt held, switching a window off also marks it disabled by the panel.
        w.disabledByPanel = altHeld;
    } else {
        w.disabledByPanel = false;
        // The window takes its remembered place, or the front if none. Every other window at or
        // behind that place moves back one: switching on a window remembered at 2 pushes the
        // window at 2 to 3.
        const int place = remembered > 0 ? remembered : 1;
        remembered = 0;
        for (WindowRecord& other : mirror().windows)
            if (&other != &w && other.priority >= place)
                ++other.priority;
        w.priority = place;
    }
    group_.sendSwitch(number, switchingOn);
    renumber();
    // The on count is recounted from the mirror after renumbering.
    mirror().windowsOn = countWindowsOn(mirror());
}

std::string ShotDisplay::buttonLabel(int number) const
{
    const WindowRecord& w = mirror().window(number);
    // Example: window 3 switched on gives "&3+"; a disabled window gives "d".
    const char* mark = w.disabledByPanel ? "d" : w.priority != 0 ? "+" : "-";
    return std::string(buttonCaptions.at(static_cast<std::size_t>(number - 1))) + mark;
}

std::string ShotDisplay::groupTitle() const
{
    std::string disabled;
    // Every window the mirror can hold is checked here, not only the device's count.
    for (int number = 1; number <= static_cast<int>(DeviceMirror::maxWindows); ++number)
        if (mirror().window(number).disabledByPanel)
            disabled += (disabled.empty() ? "" : ", ") + std::to_string(number);
    std::string title(loadString(StringId::presentationControlTitle));
    if (!disabled.empty())
        title += formatString(StringId::disabledWindowsTitle, disabled.c_str());
    return title;
}

} // namespace kivo
