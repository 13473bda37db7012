// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/PanelOptions.h"

#include "core/settings/Profile.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kivo {

const char* const panelOptionsUsage =
    "  --port PORT  a serial port (/dev/ttyUSB0, /dev/serial/by-id/...), tcp:HOST:PORT for a\n"
    "               serial-to-Ethernet converter, or sim for the simulated Quadrix;\n"
    "               default: the port saved in the ini file\n"
    "  --ini FILE   the ini file; default: $XDG_CONFIG_HOME/Kivo/Kivo.ini, or Kivo-sim.ini\n"
    "               beside it with --port sim\n"
    "  --trace FILE write every byte to and from the device to FILE, a line per chunk;\n"
    "               - for standard error\n"
    "  --reconnect  when the line is lost, try the port again after 1, 2, 4 ... 30 s and come\n"
    "               up again once the Quadrix answers, instead of ending (kivo, kivo-cli serve)\n"
    "  --help       show this text\n"
    "  --version    show the program's name and version\n";

namespace {

// The port name sim/SimulatedQuadrix.h gives the simulated Quadrix.
constexpr const char* simulatedPort = "sim";

// One entry per option that takes a value. `field` is a pointer to the PanelOptions member it
// fills, so readPanelOption stores any of them through one assignment instead of a branch per
// option.
struct ValueOption {
    std::string_view name;
    std::optional<std::string> PanelOptions::*field;
    const char* missing; // what is said when the value is left out or empty
};

// Names are matched exactly and case-sensitively, so "--Port" is not recognised. A new value
// option needs only a row here.
constexpr std::array<ValueOption, 3> valueOptions{{
    {"--port", &PanelOptions::port, "--port needs a port name, for example --port /dev/ttyUSB0"},
    {"--ini", &PanelOptions::ini, "--ini needs a file name"},
    {"--trace", &PanelOptions::trace, "--trace needs a file name"},
}};

// The value of an option written as --name=VALUE or as --name VALUE, moving `i` past the
// latter; nothing when there is none.
std::optional<std::string> valueOf(const std::vector<std::string>& words, std::size_t& i,
                                   std::size_t equals)
{
    // "--ini=" yields an empty string, which the caller reports with the option's `missing` text.
    if (equals != std::string::npos)
        return words[i].substr(equals + 1);
    // The next word is taken whatever it is, so "--ini --trace" sets ini to "--trace".
    if (i + 1 < words.size())
        return words[++i];
    return std::nullopt;
}

} // namespace

std::filesystem::path PanelOptions::iniPath() const
{
    if (ini)
        return *ini;
    // An unset port compares unequal to "sim". With --port sim and a default of
    // ~/.config/Kivo/Kivo.ini, this gives ~/.config/Kivo/Kivo-sim.ini.
    if (port == simulatedPort)
        return Profile::defaultPath().replace_filename("Kivo-sim.ini");
    return Profile::defaultPath();
}

std::string PanelOptions::iniPathError() const
{
    std::error_code ec;
    // A path that does not exist, or cannot be examined, is not a folder, so it passes; the ini
    // file need not exist yet.
    if (std::filesystem::is_directory(iniPath(), ec))
        return iniPath().string() + " is a folder, not an ini file; name a file with --ini FILE";
    return {};
}

bool readPanelOption(const std::vector<std::string>& words, std::size_t& i, PanelOptions& options,
                     std::string& error)
{
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
        options.help = true;
        return true;
    }
    if (word == "--version") {
        options.version = true;
        return true;
    }
    if (word == "--reconnect") {
        options.reconnect = true;
        return true;
    }
    // For "--port=/dev/ttyUSB0", equals is 6 and name is "--port". Without "=", find gives npos
    // and name is the whole word. "--help=x" matches no flag above and no row, so it returns
    // false.
    const std::size_t equals = word.find('=');
    const std::string_view name = std::string_view(word).substr(0, equals);
    const auto option = std::find_if(valueOptions.begin(), valueOptions.end(),
                                     [name](const ValueOption& o) { return o.name == name; });
    if (option == valueOptions.end())
        return false;
    const std::optional<std::string> value = valueOf(words, i, equals);
    // The word counts as read even when its value is missing, so the caller must check `error` as
    // well as the result. An earlier error is never cleared here.
    if (!value || value->empty())
        error = option->missing;
    else
        options.*option->field = *value;
    return true;
}

} // namespace kivo
