// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/PositionAdjuster.h"

#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/link/PanelApp.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/protocol/Reply.h"
#include "core/timing/TimingTarget.h"

#include <array>
#include <utility>

namespace kivo {
namespace {

// Firmware after this revision moves the output picture up with "k", as the input's does.
constexpr double lastRevisionWithUpIsJ = 2.021;

using KeyCommand = std::pair<AdjustKey, char>;
// The bytes of the position keys; "up" and "down" as on current firmware.
constexpr std::array<KeyCommand, 4> positionKeys{{
    {AdjustKey::left, 'h'},
    {AdjustKey::right, 'l'},
    {AdjustKey::up, 'k'},
    {AdjustKey::down, 'j'},
}};
// Only the output picture has a key to switch images; the input table holds none.
constexpr std::array<KeyCommand, 1> outputKeys{{{AdjustKey::switchImages, ' '}}};
// Width and height keys, sent only for an input picture; they are the uppercase forms of the
// position bytes.
constexpr std::array<KeyCommand, 4> inputKeys{{
    {AdjustKey::increaseWidth, 'L'},
    {AdjustKey::decreaseWidth, 'H'},
    {AdjustKey::increaseHeight, 'K'},
    {AdjustKey::decreaseHeight, 'J'},
}};

// Searches one table in order and returns the byte as a one-character string; an empty string
// means the table lacks the key, and press then sends nothing.
template <std::size_t size>
std::string find(const std::array<KeyCommand, size>& keys, AdjustKey key)
{
    for (const auto& [known, byte] : keys)
        if (known == key)
            return std::string(1, byte);
    return {};
}

} // namespace

PositionAdjuster PositionAdjuster::forOutput(Seams seams, TimingTarget& output,
                                             double firmwareRevision)
{
    // Up is 'k' only for revisions strictly above 2.021, so revision 2.021 itself still gets the
    // swapped keys.
    return {seams, output, Picture::output, firmwareRevision > lastRevisionWithUpIsJ};
}

PositionAdjuster PositionAdjuster::forInput(Seams seams, TimingTarget& input)
{
    return {seams, input, Picture::input, true};
}

PositionAdjuster::PositionAdjuster(Seams seams, TimingTarget& target, Picture picture, bool upIsK)
    : s_(seams), target_(target), picture_(picture), upIsK_(upIsK)
{
}

std::string PositionAdjuster::keyCommand(AdjustKey key) const
{
    // With the older output firmware, up and down trade places before the lookup, so up sends 'j'
    // and down sends 'k'.
    if (!upIsK_ && (key == AdjustKey::up || key == AdjustKey::down))
        key = key == AdjustKey::up ? AdjustKey::down : AdjustKey::up;
    if (std::string byte = find(positionKeys, key); !byte.empty())
        return byte;
    // A key from the other picture's table, such as a width key on the output, finds nothing and
    // yields an empty string.
    return picture_ == Picture::output ? find(outputKeys, key) : find(inputKeys, key);
}

bool PositionAdjuster::start()
{
    if (picture_ == Picture::output) {
        s_.channel.sendCommand(std::string(loadString(StringId::outputAdjustCommand)));
    } else {
        // The input's timing is read first, so the target holds the device's timing as the
        // adjustment begins.
        target_.readBack();
        const Reply reply =
            s_.channel.sendTextAndCollect(commands::inputAdjust(target_.window()), true);
        // On a refusal neither interactiveMode nor running_ is set, so later calls to press and
        // finish do nothing.
        if (isRefusal(reply.text)) {
            s_.prompter.tell(reply.text);
            return false;
        }
    }
    s_.app.interactiveMode = true;
    running_ = true;
    return true;
}

void PositionAdjuster::press(AdjustKey key)
{
    const std::string command = keyCommand(key);
    if (running_ && !command.empty())
        s_.channel.sendCommand(command);
}

void PositionAdjuster::finish(bool keep)
{
    // Without a started adjustment no "q" goes out; a second call also returns here.
    if (!running_)
        return;
    // "q" goes out as a key of its own: the device is still in its adjustment mode.
    s_.channel.sendCommand(std::string(loadString(StringId::adjustQuit)));
    s_.app.interactiveMode = false;
    running_ = false;
    // Cancel sends the target's line before the read-back, while the target still holds the timing
    // from before the adjustment.
    if (!keep)
        s_.channel.sendCommand(target_.line());
    // The timing is read again whether kept or cancelled, so the target matches what the device
    // now has.
    target_.readBack();
}

} // namespace kivo
