// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzCheck.h"

#include "core/mirror/DeviceReplies.h"
#include "core/mirror/WindowReplies.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using kivo::fuzz::check;

// The first byte chooses the window count the mirror holds (1..10); the rest is the reply,
// given to every parser of the device's window and device replies.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no byte to choose the window count from, so it ends here before data[0]
    // is read.
    if (size < 1)
        return 0;
    // data[0] % maxWindows lies in 0..maxWindows-1, so the count is 1..maxWindows; for example,
    // byte 25 gives 25 % 10 = 5 and a count of 6.
    const unsigned windowCount = 1 + data[0] % kivo::DeviceMirror::maxWindows;
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);

    // The window types are read from any text at all, and the count must still land in the range a
    // mirror can hold.
    const kivo::WindowTypes types = kivo::parseWindowTypes(reply);
    check(types.count >= 1 && types.count <= kivo::DeviceMirror::maxWindows,
          "window count in 1..10");
    check(types.types.size() <= kivo::DeviceMirror::maxWindows, "at most ten window types");

    // Stacking is checked only when the reply parses as one; a parsed list shorter than the window
    // count fails the check.
    if (const auto stacking = kivo::parseStacking(reply, windowCount)) {
        check(stacking->listLength >= windowCount, "stacking lists every window");
        if (stacking->front)
            check(*stacking->front >= 0 &&
                      *stacking->front < static_cast<int>(kivo::DeviceMirror::maxWindows),
                  "front window is a window");
    }
    // These parsers have no property checked, so they only have to return on arbitrary text.
    kivo::parseOnOff(reply, windowCount);
    kivo::parseWindowRect(reply);
    kivo::parseInputSize(reply);
    kivo::parseLevel(reply);
    kivo::parseRealLevel(reply);
    kivo::parseSwitch(reply);
    kivo::parseSvideo(reply);

    // The device replies take no window count and are given the whole reply as it stands.
    kivo::parseHostReply(reply);
    kivo::parseBaudReply(reply);
    kivo::parseEchoReply(reply);
    kivo::answersInWords(reply);
    return 0;
}
