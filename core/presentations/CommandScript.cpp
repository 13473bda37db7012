// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/presentations/CommandScript.h"

#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/mirror/CanvasGeometry.h"
#include "core/mirror/DeviceMirror.h"
#include "core/mirror/Stacking.h"
#include "core/protocol/Commands.h"
#include "core/screen/GroupCommands.h"
#include "core/screen/ViewRules.h"
#include "core/settings/AtomicFile.h"

#include <algorithm>

namespace kivo {
namespace {

// Longest file name most file systems take, in bytes.
constexpr std::size_t longestFileName = 255;
// Appended to every script name; its length counts against longestFileName when a long name is
// shortened.
const std::string scriptExtension = ".txt";

// An absent line adds nothing, not even the line break, so a command given as nothing leaves no
// empty line in the script.
void addLine(std::string& script, const std::optional<std::string>& line)
{
    if (line)
        script += *line + std::string(loadString(StringId::displayLineBreak));
}

// Lays the shot out on the mirror copy as the device will show it and writes its placements.
void placeShot(const Shot& shot, DeviceMirror& mirror, std::string& script)
{
    // Window numbers are 1-based while the shot's arrays are 0-based, hence slot = number - 1;
    // only windows the device reports, capped at maxWindows, are laid out.
    const int count = static_cast<int>(std::min(mirror.windowCount, DeviceMirror::maxWindows));
    for (int number = 1; number <= count; ++number) {
        WindowRecord& w = mirror.window(number);
        const std::size_t slot = static_cast<std::size_t>(number - 1);
        const Rect& stored = shot.rect[slot];
        // An empty stored rectangle, a window that is not present, or a shot priority of 0 turns
        // the window off in the copy and writes no placement for it.
        if (stored.isEmpty() || !w.present || shot.priority[slot] == 0) {
            w.priority = 0;
            continue;
        }
        w.priority = shot.priority[slot];
        w.maximised = false;
        // The stored rectangle is normalised, clamped to the map and kept visible before it is
        // mapped to output pixels with the output timing's HACT and VACT; the place command takes
        // left, top, width and height of that output rectangle.
        w.viewRect = keepVisible(clampToMapSize(stored.normalized()));
        const Rect d =
            mapViewToOutput(w.viewRect, false, mirror.outputTiming.HACT, mirror.outputTiming.VACT);
        addLine(script, commands::place(number, d.left, d.top, d.width(), d.height()));
    }
}

bool unsafeInFileName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string commandScript(const Presentation& presentation, const DeviceMirror& device)
{
    // Works on a copy so the caller's mirror is left as it is; each shot's layout stays in the
    // copy and feeds the next shot's all-off line.
    DeviceMirror mirror = device;
    const unsigned count = std::min(mirror.windowCount, DeviceMirror::maxWindows);
    std::string script;
    for (const Shot& shot : presentation.shots) {
        addLine(script, allStateLine(mirror, count, loadString(StringId::offWord)));
        placeShot(shot, mirror, script);
        // The priorities placeShot set are renumbered on the copy before the priority line is
        // built from them.
        renumberPriorities(mirror);
        addLine(script, priorityAllLine(mirror, count));
        addLine(script, allOnOffLine(mirror, count));
        addLine(script, commands::sleep(shot.msecs));
    }
    return script;
}

std::optional<std::string> scriptFileName(std::string_view presentationName)
{
    std::string name(presentationName);
    // Slashes, backslashes and control bytes below 0x20 or 0x7F become '_', so "a/b" gives
    // "a_b.txt".
    std::replace_if(name.begin(), name.end(), unsafeInFileName, '_');
    // A leading dot is replaced, so ".." becomes "_." and the file does not start with a dot.
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    std::size_t characters = name.size();
    // Shortened one character at a time until the name plus ".txt" fits in 255 bytes, so the name
    // part ends at most 251 bytes long.
    while (name.size() + scriptExtension.size() > longestFileName)
        name = std::string(firstCharacters(name, --characters));
    // Only an empty presentation name ends here.
    if (name.empty())
        return std::nullopt;
    return name + scriptExtension;
}

// New files get mode 0644; the returned text is whatever replaceFileAtomically reports, empty when
// the write went through.
std::string writeCommandScript(const std::filesystem::path& path, const std::string& script)
{
    // A script goes exactly where it is named: never through a link into another folder, and
    // never into folders made up on the way by a typing error.
    return replaceFileAtomically(
        path, script, {.newFileMode = 0644, .followLinks = false, .createFolders = false});
}

} // namespace kivo
