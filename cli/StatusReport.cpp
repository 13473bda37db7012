// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatusReport.h"

#include "cli/Json.h"

#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/mirror/PanelState.h"
#include "core/timing/TimingText.h"

#include <cstdio>
#include <locale>
#include <sstream>

namespace kivo::cli {
namespace {

// How the report names a code: in its text, and as a JSON value.
struct CodeName {
    // The word used in the text report's columns.
    const char* text;
    // The value written in the JSON report.
    const char* key;
};

// Wide video and RGB have their own names; video, and any value not listed in the switch, falls
// through to "video".
CodeName nameOf(InputType inputType)
{
    switch (inputType) {
    case InputType::wideVideo:
        return {"wide video", "wideVideo"};
    case InputType::rgb:
        return {"RGB", "rgb"};
    case InputType::video:
        break;
    }
    return {"video", "video"};
}

// S-video and automatic have their own names; composite, and any value not listed in the switch,
// gets "composite".
CodeName nameOf(InputConnector connector)
{
    switch (connector) {
    case InputConnector::svideo:
        return {"S-video", "svideo"};
    case InputConnector::automatic:
        return {"automatic", "automatic"};
    case InputConnector::composite:
        break;
    }
    return {"composite", "composite"};
}

// The windows the report lists: those the device has, as far as the bring-up found.
template <typename Each> void forEachWindow(const DeviceMirror& mirror, Each each)
{
    // Windows are numbered from 1 to windowCount, and those not present are skipped, so the
    // numbers listed can have gaps, for example 1 and 3.
    for (int n = 1; n <= static_cast<int>(mirror.windowCount); ++n)
        if (mirror.window(n).present)
            each(n, mirror.window(n));
}

std::string rectText(const Rect& r)
{
    // Four ints of at most 11 characters each, plus three spaces and a terminator, fit well within
    // 64 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%d %d %d %d", r.left, r.top, r.right, r.bottom);
    return text;
}

void addTimingNumbers(Json& json, const TimingRecord& t)
{
    // Each of the thirteen timing fields is stored under its own field name as the key.
    for (const auto& [name, value] : {std::pair{"HACT", t.HACT},
                                      {"HFP", t.HFP},
                                      {"HS", t.HS},
                                      {"HBP", t.HBP},
                                      {"VACT", t.VACT},
                                      {"VFP", t.VFP},
                                      {"VS", t.VS},
                                      {"VBP", t.VBP},
                                      {"SYNC", t.SYNC},
                                      {"HPOL", t.HPOL},
                                      {"VPOL", t.VPOL},
                                      {"IL", t.IL},
                                      {"HFREQ", t.HFREQ}})
        json[name] = value;
}

Json windowJson(const WindowRecord& w, int number)
{
    // Keys are the JSON keys of nameOf; gamma goes through jsonNumber, like the firmware revision.
    return {{"window", number},
            {"present", w.present},
            {"inputType", nameOf(w.inputType).key},
            {"priority", w.priority},
            {"destRect", rectJson(w.destRect)},
            {"sourceRect", rectJson(w.sourceRect)},
            {"inputWidth", w.inputWidth},
            {"inputHeight", w.inputHeight},
            {"brightness", w.brightness},
            {"contrast", w.contrast},
            {"saturation", w.saturation},
            {"hue", w.hue},
            {"gamma", jsonNumber(w.gamma)},
            {"motionFilterOn", w.motionFilterOn},
            {"frozen", w.frozen},
            {"inputConnector", nameOf(w.inputConnector).key},
            {"description", w.description}};
}

// Each setting the list holds, with its fields, and its row as the page shows it.
Json settingsJson(const TimingList& list)
{
    // Input settings also carry brightness, contrast and gamma; output settings have only the
    // timing numbers.
    const bool input = list.kind == TimingList::Kind::input;
    Json settings = Json::array();
    for (const TimingRecord& slot : list.slots) {
        const int number = rowNumber(slot.rowText);
        // Slots whose row text gives no positive number, or whose NAME is blank after trimming,
        // are left out as empty.
        if (number <= 0 || trim(slot.NAME).empty())
            continue;
        Json setting = {{"number", number}, {"NAME", std::string(trim(slot.NAME))}};
        addTimingNumbers(setting, slot);
        if (input) {
            setting["brightness"] = slot.brightness;
            setting["contrast"] = slot.contrast;
            setting["gamma"] = jsonNumber(slot.gamma);
        }
        setting["row"] = slot.rowText;
        settings.push_back(std::move(setting));
    }
    return settings;
}

} // namespace

Json timingJson(const TimingRecord& t)
{
    // Any non-zero locked value becomes true.
    Json json = {{"locked", t.locked != 0}};
    addTimingNumbers(json, t);
    return json;
}

std::string formatStatusText(const PanelState& state)
{
    const DeviceMirror& mirror = state.mirror;
    const TimingRecord& output = state.mirror.outputTiming;
    std::ostringstream out;
    // The classic locale prints numbers with '.' as the decimal mark and no digit grouping,
    // whatever the user's locale.
    out.imbue(std::locale::classic()); // the firmware revision is read as "3.1" everywhere
    int listed = 0;
    // The header counts the windows actually listed, which can be fewer than windowCount; the JSON
    // report gives windowCount itself.
    forEachWindow(mirror, [&](int, const WindowRecord&) { ++listed; });
    // An echo setting that is still unknown is reported as off.
    out << "Quadrix: " << listed << " windows, " << mirror.windowsOn << " on, firmware "
        << mirror.firmwareRevision << ", " << mirror.baudRate << " baud, echo "
        << (mirror.echoOn.value_or(false) ? "on" : "off") << "\n";
    // An output timing that is not locked is shown as "acquiring".
    out << "Output: " << output.HACT << " x " << output.VACT << ", HFREQ " << output.HFREQ
        << " Hz, " << (output.locked ? "locked" : "acquiring") << ", "
        << (state.mirror.outputFreeRun ? "free-run" : "autosync") << "\n\n";
    // The column widths in this header match the widths in formatPrintf below.
    out << "Win Input      Pri Destination        Source             Input     Bri Con Sat Hue "
           "Gamma"
           " Filter Freeze Connector  Description\n";
    forEachWindow(mirror, [&](int n, const WindowRecord& w) {
        // The description is left out of the format and appended after escaping; gamma is shown
        // with one decimal place, for example 2.2.
        const std::string line = formatPrintf(
            "%-3d %-10s %-3d %-18s %-18s %-9s %-3d %-3d %-3d %-3d %-5.1f %-6s %-6s %-10s ", n,
            nameOf(w.inputType).text, w.priority, rectText(w.destRect).c_str(),
            rectText(w.sourceRect).c_str(),
            (std::to_string(w.inputWidth) + "x" + std::to_string(w.inputHeight)).c_str(),
            w.brightness, w.contrast, w.saturation, w.hue, w.gamma, w.motionFilterOn ? "on" : "off",
            w.frozen ? "on" : "off", nameOf(w.inputConnector).text);
        // Text from the device or the ini file never reaches a terminal as control bytes.
        out << line << escapeBytes(w.description) << "\n";
    });
    // Each list is printed as a title, the page's column header, and the rows as the page shows
    // them, each row escaped.
    for (const auto& [title, list] : {std::pair{"Output settings", &state.outputList},
                                      std::pair{"Input settings", &state.inputList}}) {
        out << "\n" << title << ":\n    " << loadString(StringId::timingColumnHeader) << "\n";
        for (const std::string& row : list->rows)
            out << escapeBytes(row) << "\n";
    }
    return out.str();
}

std::string formatStatusJson(const PanelState& state)
{
    const DeviceMirror& mirror = state.mirror;
    Json windows = Json::array();
    forEachWindow(mirror,
                  [&](int n, const WindowRecord& w) { windows.push_back(windowJson(w, n)); });
    // The windows array holds only windows that are present, while windowCount is taken from the
    // mirror unchanged; an unknown echo setting gives false.
    return jsonLine({{"windowCount", mirror.windowCount},
                     {"windowsOn", mirror.windowsOn},
                     {"firmwareRevision", jsonNumber(mirror.firmwareRevision)},
                     {"deviceBaud", mirror.baudRate},
                     {"deviceEcho", mirror.echoOn.value_or(false)},
                     {"outputFreeRun", mirror.outputFreeRun},
                     {"outputTiming", timingJson(mirror.outputTiming)},
                     {"windows", std::move(windows)},
                     {"outputList", settingsJson(state.outputList)},
                     {"inputList", settingsJson(state.inputList)}});
}

} // namespace kivo::cli
