// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image/PictureLevels.h"

#include "core/app/Clock.h"
#include "core/link/PanelApp.h"
#include "core/mirror/PanelState.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"

#include <algorithm>

namespace kivo {
namespace {

// From this firmware revision the motion filter takes on and off commands; earlier revisions get
// frame and field commands.
constexpr double firstOnOffMotionFirmware = 3.0;

} // namespace

PictureLevels::PictureLevels(PanelContext context)
    : c_(context), window_(context.app, context.state.mirror)
{
}

std::string PictureLevels::freezeCaption() const
{
    return std::string(loadString(window_.record().frozen ? StringId::unfreezeImageCaption
                                                          : StringId::freezeImageCaption));
}

std::string PictureLevels::motionCaption() const
{
    return std::string(loadString(window_.record().motionFilterOn
                                      ? StringId::motionFilterOffCaption
                                      : StringId::motionFilterOnCaption));
}

// Sends at most one command per interval: with the last send at 1000 ms, a move at 1150 is held
// back (1150 - 200 <= 1000) and one at 1201 is sent. A newer held command replaces the older one.
void PictureLevels::levelSliderMoved(Level level, int position)
{
    const int number = window();
    WindowRecord& w = record(number);
    // Stored before any throttling, so the displayed level follows the thumb even when nothing is
    // sent.
    storeLevel(w, level, position);
    // Gamma goes to the device only when the thumb is let go.
    if (level == Level::gamma)
        return;
    const std::string command = levelCommandText(w, number, level);
    const std::int64_t now = c_.clock.nowMs();
    if (levelSendTick_ && now - levelSendIntervalMs <= *levelSendTick_) {
        heldBackLevel_ = command;
        return;
    }
    sendLevel(command);
}

void PictureLevels::levelSliderReleased(Level level)
{
    // A slider's last position must reach the device even when it came too soon after the
    // one before to be sent at once.
    if (level == Level::gamma)
        sendLevel(levelCommandText(window_.record(), window(), level));
    else if (heldBackLevel_)
        sendLevel(*heldBackLevel_);
}

// Every send restarts the interval and drops any held command, so a later release has nothing
// older to send.
void PictureLevels::sendLevel(const std::string& command)
{
    c_.channel.sendCommand(command);
    levelSendTick_ = c_.clock.nowMs();
    heldBackLevel_.reset();
    record(window()).frozen = false;
}

BoxVerdict PictureLevels::levelEdited(Level level, const std::string& typed)
{
    // While the panel is not idle the text is accepted as typed, with no message, and nothing is
    // stored or sent.
    if (!c_.app.idle)
        return {true, {}, typed};
    return enterLevel(window(), level, typed);
}

BoxVerdict PictureLevels::setLevel(int number, Level level, const std::string& text)
{
    // An invalid window or a panel that is not idle is refused without a message.
    if (!window_.valid(number) || !c_.app.idle)
        return {false, {}, text};
    return enterLevel(number, level, text);
}

BoxVerdict PictureLevels::enterLevel(int number, Level level, const std::string& typed)
{
    WindowRecord& w = record(number);
    BoxVerdict box;
    // Gamma is checked against minimumGamma and maximumGamma, with the current gamma passed
    // alongside.
    if (level == Level::gamma) {
        const EntryVerdict<double> verdict =
            checkTrackedReal(typed, minimumGamma, maximumGamma, w.gamma);
        if (verdict.value)
            w.gamma = *verdict.value;
        box = verdict.box;
    } else {
        // Even a refused level shows the picture live again.
        w.frozen = false;
        // The range comes from the display, so an RGB input's contrast is checked against 88 to
        // 118, and a stored contrast of 130 there is passed as 118.
        const LevelDisplay shown = levelDisplay(w, level);
        const EntryVerdict<int> verdict =
            checkTrackedInteger(typed, shown.minimum, shown.maximum,
                                std::clamp(shown.position, shown.minimum, shown.maximum));
        if (verdict.value)
            storeLevel(w, level, *verdict.value);
        box = verdict.box;
    }
    // Only an accepted entry is sent, at once and outside the slider's interval.
    if (box.accepted)
        c_.channel.sendCommand(levelCommandText(w, number, level));
    return box;
}

// Stores and sends straight away, outside the slider's throttle and without unfreezing.
void PictureLevels::restoreLevel(int number, Level level, int position)
{
    storeLevel(record(number), level, position);
    c_.channel.sendCommand(levelCommandText(record(number), number, level));
}

void PictureLevels::restoreDefaults()
{
    const int number = window();
    const InputType input = record(number).inputType;
    // Brightness 0, contrast and saturation 100, gamma 10 tenths (1.0); saturation and colour are
    // skipped on the inputs levelDisplay shows them disabled for.
    restoreLevel(number, Level::brightness, 0);
    restoreLevel(number, Level::contrast, 100);
    restoreLevel(number, Level::gamma, static_cast<int>(gammaScale));
    if (input != InputType::rgb)
        restoreLevel(number, Level::saturation, 100);
    if (input == InputType::video)
        restoreLevel(number, Level::colour, 0);
    record(number).frozen = false;
}

void PictureLevels::toggleFreeze()
{
    const int number = window();
    const bool frozen = record(number).frozen;
    // The record flips as soon as the command goes out, without waiting for the device.
    c_.channel.sendCommand(frozen ? commands::freezeOff(number) : commands::freezeOn(number));
    record(number).frozen = !frozen;
}

void PictureLevels::toggleMotionFilter()
{
    const int number = window();
    const bool on = record(number).motionFilterOn;
    // A revision of 2.9 turns the filter off with frame and on with field; 3.0 and later use the
    // on and off commands.
    const bool onOffWords = c_.state.mirror.firmwareRevision >= firstOnOffMotionFirmware;
    const commands::WindowCommand command =
        on ? (onOffWords ? &commands::motionOff : &commands::motionFrame)
           : (onOffWords ? &commands::motionOn : &commands::motionField);
    c_.channel.sendCommand(command(number));
    record(number).motionFilterOn = !on;
}

} // namespace kivo
