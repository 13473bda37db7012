// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ScreenRequest.h"

#include "cli/Operands.h"

#include "core/mirror/DeviceMirror.h"
#include "core/mirror/UserArrangement.h"

#include <array>

namespace kivo::cli {
namespace {

// The Arrange buttons by the names the usage text gives them, with their mode numbers.
constexpr std::array<Keyword<int>, 6> presetNames{{{"grid", 2},
                                                   {"centre", 3},
                                                   {"top-left", 4},
                                                   {"top-right", 5},
                                                   {"bottom-right", 6},
                                                   {"bottom-left", 7}}};

// Converted to int so that it can serve as the upper bound of readWholeNumber's range for the
// window numbers of place and windows.
constexpr int maxWindowNumber = static_cast<int>(DeviceMirror::maxWindows);

// Accepts exactly one layout word, or "user" followed by one number; a preset fills presetMode,
// while user fills userArrangement and leaves presetMode at 0.
std::string parseArrange(const std::vector<std::string>& operands, ScreenRequest& request)
{
    const char* layouts = "grid, centre, top-left, top-right, bottom-right, bottom-left or user N";
    if (operands.empty())
        return std::string("arrange needs a layout: ") + layouts;
    const std::string& layout = operands.front();
    // The count of operands allowed: "user 2" allows 2 and "grid" allows 1, so "grid 3" fails the
    // surplus check below, which names "3".
    const std::size_t expected = layout == "user" ? 2 : 1;
    // Checked before the surplus test so that "user" alone gets its own message rather than a
    // generic one.
    if (layout == "user" && operands.size() < 2)
        return "arrange user needs the number of a user arrangement, 1 to 4";
    if (operands.size() > expected)
        return "arrange takes one layout, but got also " + quoted(operands[expected]);
    // readWholeNumber's message, or an empty string, is passed straight back as the result.
    if (layout == "user")
        return readWholeNumber(operands[1], "the user arrangement", 1, UserArrangement::count,
                               request.userArrangement);
    // Only an exact, case-sensitive match of a name in presetNames counts; for example "top-right"
    // gives mode 5.
    if (const std::optional<int> mode = lookUp(presetNames, layout)) {
        request.presetMode = *mode;
        return {};
    }
    return "unknown layout " + quoted(layout) + ": use " + layouts;
}

// Needs exactly five operands; the window number must lie in 1..maxWindowNumber, LEFT and TOP in
// ±maxOutputCoordinate, and WIDTH and HEIGHT in 1..maxOutputCoordinate.
std::string parsePlace(const std::vector<std::string>& operands, ScreenRequest& request)
{
    if (operands.size() != 5)
        return "place needs a window number, LEFT, TOP, WIDTH and HEIGHT in output pixels, for "
               "example: kivo-cli place 3 0 0 320 240";
    int number = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const int far = maxOutputCoordinate;
    // All five reads run while the list is built, before any message is looked at; the first
    // non-empty one in operand order is returned, so "place 1 x 0 0 0" reports LEFT rather than
    // WIDTH.
    for (const std::string& error :
         {readWholeNumber(operands[0], "the window number", 1, maxWindowNumber, number),
          readWholeNumber(operands[1], "LEFT", -far, far, left),
          readWholeNumber(operands[2], "TOP", -far, far, top),
          readWholeNumber(operands[3], "WIDTH", 1, far, width),
          readWholeNumber(operands[4], "HEIGHT", 1, far, height)})
        if (!error.empty())
            return error;
    // Replaces whatever the request held, so place always names a single window.
    request.windows = {number};
    // Width and height become right and bottom edges: "place 3 10 20 320 240" gives {10, 20, 330,
    // 260}. An edge can reach twice maxOutputCoordinate, which int still holds.
    request.output = {left, top, left + width, top + height};
    return {};
}

std::string parseWindows(const std::vector<std::string>& operands, ScreenRequest& request)
{
    const char* usage =
        "windows needs on or off and the windows to switch, for example: kivo-cli windows on 3 4";
    if (operands.size() < 2)
        return usage;
    if (operands.front() != "on" && operands.front() != "off")
        return "windows takes on or off first, not " + quoted(operands.front());
    // Set before the numbers are read, so after an error the request may already hold `on` and the
    // window numbers read before the bad one.
    request.on = operands.front() == "on";
    // Numbers are kept in the order given, and duplicates are kept too.
    for (std::size_t i = 1; i < operands.size(); ++i) {
        int number = 0;
        if (std::string error =
                readWholeNumber(operands[i], "a window number", 1, maxWindowNumber, number);
            !error.empty())
            return error;
        request.windows.push_back(number);
    }
    return {};
}

} // namespace

// Any action other than arrange or place is read as windows.
std::string parseScreenRequest(const std::string& action, const std::vector<std::string>& operands,
                               ScreenRequest& request)
{
    if (action == "arrange")
        return parseArrange(operands, request);
    if (action == "place")
        return parsePlace(operands, request);
    return parseWindows(operands, request);
}

} // namespace kivo::cli
