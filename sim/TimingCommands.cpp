// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/TimingCommands.h"

#include "sim/ReplyFormats.h"
#include "sim/TextFormat.h"

#include <array>

namespace kivo::sim {

namespace {

// The thirteen timing values in the order the device's commands and rows carry them,
// with the range a command may set.
struct TimingField {
    const char* name;
    // A pointer to member, so one loop can check or set any of the thirteen ints by position.
    int VideoTiming::*field;
    int min;
    int max;
};

// applyTiming gives values[i] to timingFields[i] by position, so this order must match the
// argument order of listRow, statusRow and the "ht" usage text.
constexpr std::array<TimingField, 13> timingFields{{
    {"HFP", &VideoTiming::hfp, 0, 512},
    {"HS", &VideoTiming::hs, 0, 512},
    {"HBP", &VideoTiming::hbp, 0, 512},
    {"HACT", &VideoTiming::hact, 200, 2048},
    {"VFP", &VideoTiming::vfp, 0, 512},
    {"VS", &VideoTiming::vs, 0, 512},
    {"VBP", &VideoTiming::vbp, 0, 512},
    {"VACT", &VideoTiming::vact, 150, 2048},
    {"HFREQ", &VideoTiming::hfreq, 15000, 100000},
    {"SYNC", &VideoTiming::sync, 3, 5},
    {"HPOL", &VideoTiming::hpol, 0, 1},
    {"VPOL", &VideoTiming::vpol, 0, 1},
    {"IL", &VideoTiming::il, 0, 1},
}};

// "ht" and "rgbt" set the eight porch, sync and active values; "ht" may add the rest.
constexpr std::size_t shortTiming = 8;
// The most bytes a stored setting name keeps.
constexpr std::size_t maxNameLength = 17;

// Checks values against the first values.size() fields and applies them to t.
std::string applyTiming(VideoTiming& t, const std::vector<int>& values)
{
    // Every value is checked before any is written, so a rejected command leaves t as it was.
    // Callers pass at most thirteen values: "ht" checks the count, and "rgbt" always passes eight.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TimingField& f = timingFields[i];
        if (values[i] < f.min || values[i] > f.max)
            return formatLine(replies::errorRange, f.name, f.min, f.max);
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        t.*timingFields[i].field = values[i];
    return {};
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A name as the panel sends it, in double quotes or not, cut to the bytes a list row has room
// for. Control bytes are dropped, so every row stays one line of fixed columns (a NUL would
// also hide the rest of the name from the row), and the cut never splits a UTF-8 character.
std::string settingName(std::string_view text)
{
    std::string name;
    // Control bytes are dropped before the quote test, so the quotes are tested on the filtered
    // text.
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            name += c;
    }
    // Only a pair, one quote at each end, is removed; a lone quote, or one at just one end, stays.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    // If the byte at the cut is a continuation byte, the cut moves back to its lead byte, dropping
    // the whole character. Example: 16 ASCII bytes followed by a two-byte character at 16..17 give
    // name[17] as a continuation byte, so cut becomes 16 and the name keeps 16 bytes.
    if (name.size() > maxNameLength) {
        std::size_t cut = maxNameLength;
        while (cut > 0 && isUtf8Continuation(name[cut]))
            --cut;
        name.resize(cut);
    }
    return name;
}

void setInputTiming(SimWindow& w, const VideoTiming& t)
{
    // The input size follows the timing's active pixels and lines.
    w.inputTiming = t;
    w.inputWidth = t.hact;
    w.inputHeight = t.vact;
    // The old source rarely fits a new input size: show the whole new picture.
    w.source = SimRect{0, 0, t.hact, t.vact};
}

} // namespace

// state is held by reference and must outlive these commands and the handlers registered by addTo.
TimingCommands::TimingCommands(DeviceState& state, ReferenceSignal reference)
    : state_(state), reference_(std::move(reference))
{
}

void TimingCommands::addTo(CommandTable& table)
{
    addOutput(table);
    addOutputSettings(table);
    addInput(table);
    addInputSettings(table);
}

std::string TimingCommands::listRow(int number, const VideoTiming& t)
{
    return formatLine(replies::listRow, number, t.name.c_str(), t.hfp, t.hs, t.hbp, t.hact, t.vfp,
                      t.vs, t.vbp, t.vact, t.hfreq, t.sync, t.hpol, t.vpol, t.il);
}

std::string TimingCommands::statusRow(const std::string& label, const VideoTiming& t)
{
    return formatLine(replies::statusRow, label.c_str(), t.hfp, t.hs, t.hbp, t.hact, t.vfp, t.vs,
                      t.vbp, t.vact, t.hfreq, t.sync, t.hpol, t.vpol, t.il);
}

template <std::size_t N>
std::string TimingCommands::list(const std::array<std::optional<VideoTiming>, N>& settings,
                                 int first, int last)
{
    // "%s" keeps any '%' in the header text from being taken as a conversion.
    std::string text = formatLine("%s", replies::listHeader);
    for (int n = first; n <= last; ++n) {
        // Settings are numbered from 1, so number n is index n - 1. Callers keep first..last
        // within 1..N.
        const std::optional<VideoTiming>& setting = settings[static_cast<std::size_t>(n - 1)];
        text += setting ? listRow(n, *setting) : formatLine(replies::emptyListRow, n);
    }
    return text;
}

// A missing window is reported before a window without an RGB input.
template <typename Body> std::string TimingCommands::onRgbWindow(int n, Body body)
{
    SimWindow* w = state_.window(n);
    if (w == nullptr)
        return formatLine(replies::errorNoWindow, n);
    if (!w->rgb)
        return formatLine(replies::errorNotRgb, n);
    return body(*w);
}

void TimingCommands::addOutput(CommandTable& table)
{
    table.add("host", "host", "tell the output mode and timing",
              [this](const CommandArgs&) { return hostStatus(); });
    table.add("host free", "host free", "generate the output timing (free-run)",
              [this](const CommandArgs&) {
                  // Clearing the autosync start makes outputLocked report locked while
                  // free-running.
                  state_.freeRun = true;
                  state_.autosyncSinceMs.reset();
                  return std::string();
              });
    table.add("host auto", "host auto", "follow the reference signal (autosync)",
              [this](const CommandArgs&) {
                  state_.freeRun = false;
                  // Each "host auto" restarts the wait for the lock, even when already following
                  // the reference.
                  state_.autosyncSinceMs = reference_.nowMs();
                  return std::string();
              });
    // "%d+" takes one or more numbers; setOutputTiming then accepts only the short or the full
    // count.
    table.add("ht %d+", "ht HFP HS HBP HACT VFP VS VBP VACT [HFREQ SYNC HPOL VPOL IL]",
              "set the output timing",
              [this](const CommandArgs& a) { return setOutputTiming(a.numbers); });
    table.add("hi", "hi", "adjust the output position with single keys",
              [this](const CommandArgs&) {
                  // Output adjustment always starts on the first image.
                  state_.adjust = AdjustTarget::output;
                  state_.adjustSecondImage = false;
                  return formatLine("%s", replies::adjustOutput);
              });
}

std::string TimingCommands::hostStatus() const
{
    // Four lines: the mode, the lock state, the status header and the output timing row.
    return formatLine(replies::outputMode,
                      state_.freeRun ? replies::freeRunMode : replies::autosyncMode) +
           formatLine(replies::outputStatus,
                      outputLocked() ? replies::lockedStatus : replies::acquireStatus) +
           formatLine("%s", replies::statusHeader) + statusRow(replies::outputLabel, state_.output);
}

bool TimingCommands::outputLocked() const
{
    // Free-run, or "host auto" never sent, counts as locked. Otherwise, with lockAfterMs 3000 and
    // "host auto" at 10000 ms, 12999 ms reports acquiring and 13000 ms locked. A negative
    // lockAfterMs never locks.
    if (state_.freeRun || !state_.autosyncSinceMs)
        return true;
    return reference_.lockAfterMs >= 0 &&
           reference_.nowMs() - *state_.autosyncSinceMs >= reference_.lockAfterMs;
}

std::string TimingCommands::setOutputTiming(const std::vector<int>& values)
{
    // Eight or thirteen values only; ten gives the usage line. With eight, HFREQ through IL keep
    // their current values.
    if (values.size() != shortTiming && values.size() != timingFields.size())
        return formatLine(replies::errorUsage,
                          "ht HFP HS HBP HACT VFP VS VBP VACT [HFREQ SYNC HPOL VPOL IL]");
    return applyTiming(state_.output, values);
}

void TimingCommands::addOutputSettings(CommandTable& table)
{
    table.add("hlist", "hlist", "list the output settings", [this](const CommandArgs&) {
        return list(state_.outputSettings, 1, DeviceState::outputSettingCount);
    });
    table.add("hlist %d %d", "hlist first last", "list some output settings",
              [this](const CommandArgs& a) {
                  const int first = a.numbers[0];
                  const int last = a.numbers[1];
                  // Both errors may be joined into one reply. last is checked against first, so
                  // "hlist 5 3" fails on last's range 5..count.
                  std::string error =
                      rangeError("first", first, 1, DeviceState::outputSettingCount) +
                      rangeError("last", last, first, DeviceState::outputSettingCount);
                  return error.empty() ? list(state_.outputSettings, first, last) : error;
              });
    table.add(
        "host load %d", "host load n", "recall output setting n", [this](const CommandArgs& a) {
            const int n = a.numbers[0];
            std::string error = rangeError("the setting", n, 1, DeviceState::outputSettingCount);
            if (!error.empty())
                return error;
            const std::optional<VideoTiming>& setting =
                state_.outputSettings[static_cast<std::size_t>(n - 1)];
            if (!setting)
                return formatLine(replies::errorEmptySetting, n);
            // The whole setting, its name included, replaces the output timing.
            state_.output = *setting;
            return std::string();
        });
    table.add("host name %s", "host name text", "name the next stored output setting",
              [this](const CommandArgs& a) {
                  // The name waits for the next "host save" and is then used once.
                  state_.pendingOutputName = settingName(a.text);
                  return std::string();
              });
    table.add("host save %d", "host save n", "store the output timing as user setting n",
              [this](const CommandArgs& a) { return storeOutput(a.numbers[0]); });
    table.add("hdel %d", "hdel n", "delete user output setting n",
              [this](const CommandArgs& a) { return deleteOutput(a.numbers[0]); });
}

std::string TimingCommands::storeOutput(int number)
{
    std::string error = rangeError("the setting", number, 1, DeviceState::outputSettingCount);
    if (!error.empty())
        return error;
    // The range check runs first; numbers above the user settings are standard settings and cannot
    // be stored over or deleted.
    if (number > DeviceState::userOutputSettings)
        return formatLine(replies::errorStandardSetting, number);
    VideoTiming setting = state_.output;
    // Without a pending name, the stored setting keeps the current output timing's name.
    if (!state_.pendingOutputName.empty())
        setting.name = state_.pendingOutputName;
    state_.outputSettings[static_cast<std::size_t>(number - 1)] = setting;
    // The pending name is cleared only after a successful store; a rejected save keeps it for the
    // next one.
    state_.pendingOutputName.clear();
    return {};
}

std::string TimingCommands::deleteOutput(int number)
{
    std::string error = rangeError("the setting", number, 1, DeviceState::outputSettingCount);
    if (!error.empty())
        return error;
    if (number > DeviceState::userOutputSettings)
        return formatLine(replies::errorStandardSetting, number);
    // Deleting an empty user setting is not an error.
    state_.outputSettings[static_cast<std::size_t>(number - 1)].reset();
    return {};
}

void TimingCommands::addInput(CommandTable& table)
{
    table.add("rgb %d", "rgb n", "tell RGB window n's lock and input timing",
              [this](const CommandArgs& a) {
                  return onRgbWindow(a.numbers[0],
                                     [&](SimWindow& w) { return windowStatus(a.numbers[0], w); });
              });
    table.add("rgbt %d %d %d %d %d %d %d %d %d", "rgbt n HFP HS HBP HACT VFP VS VBP VACT",
              "set RGB window n's input timing", [this](const CommandArgs& a) {
                  return onRgbWindow(a.numbers[0], [&](SimWindow& w) {
                      // The eight values are applied to a copy and committed only when all pass.
                      // Committing resets the source rectangle to the whole new input.
                      VideoTiming t = w.inputTiming;
                      std::string error =
                          applyTiming(t, std::vector<int>(a.numbers.begin() + 1, a.numbers.end()));
                      if (error.empty())
                          setInputTiming(w, t);
                      return error;
                  });
              });
    table.add("rgbi %d", "rgbi n", "adjust RGB window n's input with single keys",
              [this](const CommandArgs& a) {
                  return onRgbWindow(a.numbers[0], [&](SimWindow&) {
                      // Unlike "hi", this leaves adjustSecondImage as it was.
                      state_.adjust = AdjustTarget::window;
                      state_.adjustWindow = a.numbers[0];
                      return formatLine(replies::adjustInput, a.numbers[0]);
                  });
              });
}

std::string TimingCommands::windowStatus(int n, const SimWindow& w) const
{
    return formatLine(replies::windowInput, n,
                      w.locked ? replies::lockedStatus : replies::acquireStatus) +
           formatLine("%s", replies::statusHeader) +
           statusRow(formatText(replies::windowLabel, n), w.inputTiming);
}

void TimingCommands::addInputSettings(CommandTable& table)
{
    table.add("rgblist", "rgblist", "list the input settings", [this](const CommandArgs&) {
        // Input settings have no ranged list command; this always lists all of them.
        return list(state_.inputSettings, 1, DeviceState::inputSettingCount);
    });
    table.add("rgbload %d %d", "rgbload n setting", "give RGB window n a stored input setting",
              [this](const CommandArgs& a) {
                  return onRgbWindow(a.numbers[0], [&](SimWindow& w) {
                      const int n = a.numbers[1];
                      std::string error =
                          rangeError("the setting", n, 1, DeviceState::inputSettingCount);
                      if (!error.empty())
                          return error;
                      const std::optional<VideoTiming>& setting =
                          state_.inputSettings[static_cast<std::size_t>(n - 1)];
                      if (!setting)
                          return formatLine(replies::errorEmptySetting, n);
                      // Loading a setting also resets the window's source rectangle to the whole
                      // input.
                      setInputTiming(w, *setting);
                      return std::string();
                  });
              });
    table.add("rgbn %d %s", "rgbn n text", "name the next input setting stored from window n",
              [this](const CommandArgs& a) {
                  return onRgbWindow(a.numbers[0], [&](SimWindow& w) {
                      // Each window keeps its own pending name, so names given on different
                      // windows do not mix.
                      w.pendingName = settingName(a.text);
                      return std::string();
                  });
              });
    table.add("rgbs %d %d", "rgbs n setting", "store RGB window n's input timing as a setting",
              [this](const CommandArgs& a) {
                  return onRgbWindow(a.numbers[0], [&](SimWindow& w) {
                      // Any input setting may be stored over; input settings have no
                      // standard-setting check like "host save".
                      const int n = a.numbers[1];
                      std::string error =
                          rangeError("the setting", n, 1, DeviceState::inputSettingCount);
                      if (!error.empty())
                          return error;
                      VideoTiming setting = w.inputTiming;
                      if (!w.pendingName.empty())
                          setting.name = w.pendingName;
                      state_.inputSettings[static_cast<std::size_t>(n - 1)] = setting;
                      // The name is used once; a rejected store keeps it.
                      w.pendingName.clear();
                      return std::string();
                  });
              });
    table.add(
        "rgbdel %d", "rgbdel setting", "delete an input setting", [this](const CommandArgs& a) {
            // No window is needed; deleting an empty setting succeeds.
            const int n = a.numbers[0];
            std::string error = rangeError("the setting", n, 1, DeviceState::inputSettingCount);
            if (error.empty())
                state_.inputSettings[static_cast<std::size_t>(n - 1)].reset();
            return error;
        });
}

} // namespace kivo::sim
