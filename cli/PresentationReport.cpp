// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PresentationReport.h"

#include "cli/Json.h"

#include "core/app/Text.h"
#include "core/presentations/PresentationStore.h"

#include <algorithm>
#include <vector>

namespace kivo::cli {
namespace {

// The window numbers of a shot that are on, front to back; a tie in a hand-edited file
// goes by window number.
std::vector<int> stackingOrder(const Shot& shot)
{
    // Holds the window numbers, 1-based, whose priority is not 0, since a priority of 0 means the
    // window is off.
    std::vector<int> numbers;
    for (int number = 1; number <= Shot::windows; ++number)
        if (shot.priority[static_cast<std::size_t>(number - 1)] != 0)
            numbers.push_back(number);
    // Smaller priority sorts first, so it is the front window. The sort is stable, so equal
    // priorities keep ascending window order. Example: priorities 3, 1, 0, 1 give windows 2, 4, 1,
    // and window 3 is left out as off.
    std::stable_sort(numbers.begin(), numbers.end(), [&shot](int a, int b) {
        return shot.priority[static_cast<std::size_t>(a - 1)] <
               shot.priority[static_cast<std::size_t>(b - 1)];
    });
    return numbers;
}

// Names as a terminal shows them safely: control characters dropped.
std::string shown(const std::string& name)
{
    return operatorText(name, PresentationStore::maxNameLength);
}

// `index` is 0-based and printed 1-based. The rectangle is printed as left, top, right and bottom,
// as stored.
std::string shotText(const Shot& shot, int index)
{
    std::string text = "  shot " + std::to_string(index + 1) + " \"" + shown(shot.name) + "\", " +
                       std::to_string(shot.msecs) + " ms:";
    const std::vector<int> order = stackingOrder(shot);
    // A shot whose priorities are all 0 still gets its heading, followed by "no window on".
    if (order.empty())
        return text + " no window on\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t slot = static_cast<std::size_t>(order[i] - 1);
        const Rect& r = shot.rect[slot];
        text += (i == 0 ? " " : ", ") + ("window " + std::to_string(order[i])) + " priority " +
                std::to_string(shot.priority[slot]) + " at " + std::to_string(r.left) + " " +
                std::to_string(r.top) + " " + std::to_string(r.right) + " " +
                std::to_string(r.bottom);
    }
    return text + "\n";
}

// The windows follow the same front-to-back order as the text listing. "rect" is a four-number
// array of left, top, right and bottom. The name is passed as stored, not through shown().
Json shotJson(const Shot& shot)
{
    Json windows = Json::array();
    for (const int number : stackingOrder(shot)) {
        const std::size_t slot = static_cast<std::size_t>(number - 1);
        const Rect& r = shot.rect[slot];
        windows.push_back({{"window", number},
                           {"priority", shot.priority[slot]},
                           {"rect", {r.left, r.top, r.right, r.bottom}}});
    }
    return {{"name", shot.name}, {"msecs", shot.msecs}, {"windows", std::move(windows)}};
}

} // namespace

std::string formatPresentationsText(const PresentationStore& store, const std::string& iniPath)
{
    // The Loop line comes first even when the store holds no presentations.
    std::string text = std::string("Loop: ") + (store.loop() ? "on" : "off") + "\n";
    if (store.count() == 0)
        return text + "No presentations in " + iniPath + "\n";
    for (int row = 0; row < store.count(); ++row) {
        const Presentation& p = store.at(row);
        const std::size_t shots = p.shots.size();
        text += "Presentation " + std::to_string(row + 1) + " \"" + shown(p.name) + "\", " +
                std::to_string(shots) + (shots == 1 ? " shot\n" : " shots\n");
        for (int index = 0; index < store.shotCount(row); ++index)
            text += shotText(p.shots[static_cast<std::size_t>(index)], index);
    }
    return text;
}

std::string formatPresentationsJson(const PresentationStore& store)
{
    Json presentations = Json::array();
    for (int row = 0; row < store.count(); ++row) {
        Json shots = Json::array();
        for (const Shot& shot : store.at(row).shots)
            shots.push_back(shotJson(shot));
        presentations.push_back({{"name", store.at(row).name}, {"shots", std::move(shots)}});
    }
    // Both keys go into a single JSON line, so a script reads the whole listing from one line.
    return jsonLine({{"loop", store.loop()}, {"presentations", std::move(presentations)}});
}

} // namespace kivo::cli
