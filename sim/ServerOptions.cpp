// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ServerOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <string_view>
#include <utility>

namespace kivo::sim {

namespace {

// The rates --baud accepts; listed again in its complaint and in usage(), which must change with
// it.
constexpr std::array<int, 8> baudRates{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// The counts --windows accepts, echoed in its complaint.
constexpr std::array<int, 5> windowCounts{2, 4, 6, 8, 10};
// Upper bound for --silent-after and --endless-paging; 1000000000 stays within a 32-bit int, so
// the cast in numberIn keeps it whole for an int field too.
constexpr long maxNumber = 1000000000;

// The whole text as a decimal value, or nothing: from_chars takes no leading blanks or '+', so "
// 5", "+5", "5x" and "" are all refused, as is a number beyond long.
std::optional<long> number(std::string_view text)
{
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// Reads a value into an option; returns the complaint about it, or nothing when good.
using Setter = std::function<std::string(ServerOptions&, std::string_view)>;

// Makes a setter that accepts a number from min to max inclusive and stores it in field; --tcp 0
// is refused, --tcp 65535 taken.
template <typename Field>
Setter numberIn(Field ServerOptions::*field, long min, long max, std::string complaint)
{
    // Captures min, max and complaint by value, so the setter outlives the call that made it.
    return [=](ServerOptions& o, std::string_view text) {
        const std::optional<long> value = number(text);
        if (!value || *value < min || *value > max)
            return complaint;
        o.*field = static_cast<Field>(*value);
        return std::string();
    };
}

// Like numberIn, but the number must be one of allowed; --baud 9601 gives the complaint and leaves
// baud unchanged.
template <std::size_t N>
Setter oneOf(int ServerOptions::*field, const std::array<int, N>& allowed, std::string complaint)
{
    return [=](ServerOptions& o, std::string_view text) {
        const std::optional<long> value = number(text);
        if (!value || std::find(allowed.begin(), allowed.end(), *value) == allowed.end())
            return complaint;
        o.*field = static_cast<int>(*value);
        return std::string();
    };
}

// Maps the names prompt, banner and none to FactoryReply; the match is exact, so a different case
// or added blanks fail.
Setter factoryReply()
{
    return [](ServerOptions& o, std::string_view value) {
        constexpr std::array<std::pair<std::string_view, FactoryReply>, 3> replies{{
            {"prompt", FactoryReply::prompt},
            {"banner", FactoryReply::banner},
            {"none", FactoryReply::none},
        }};
        const auto found = std::find_if(replies.begin(), replies.end(),
                                        [value](const auto& r) { return r.first == value; });
        if (found == replies.end())
            return "must be prompt, banner or none, not \"" + std::string(value) + "\"";
        o.factoryReply = found->second;
        return std::string();
    };
}

// misbehaviourNamed decides which names count; the complaint lists misbehaviourNames() so it
// follows whatever names that gives.
Setter misbehaviour()
{
    return [](ServerOptions& o, std::string_view value) {
        const std::optional<Misbehaviour> mode = misbehaviourNamed(value);
        if (!mode)
            return "must be " + std::string(misbehaviourNames()) + ", not \"" + std::string(value) +
                   "\"";
        o.misbehaviour = *mode;
        return std::string();
    };
}

// Accepts any text but an empty one, as in "--pty=" with nothing after the sign.
Setter text(std::string ServerOptions::*field)
{
    return [=](ServerOptions& o, std::string_view value) {
        if (value.empty())
            return std::string("needs a non-empty value");
        o.*field = std::string(value);
        return std::string();
    };
}

// Binds an option's name, dashes included, to the setter that checks and stores its value.
struct OptionEntry {
    std::string_view name;
    Setter set;
};

// Built once, on the first call, as a function-local static; the declared size and the entries
// listed must agree.
const std::array<OptionEntry, 14>& optionTable()
{
    static const std::array<OptionEntry, 14> table{{
        {"--pty", text(&ServerOptions::ptyPath)},
        {"--tcp", numberIn(&ServerOptions::tcpPort, 1, 65535, "must be a port from 1 to 65535")},
        {"--log", text(&ServerOptions::logPath)},
        {"--baud", oneOf(&ServerOptions::baud, baudRates,
                         "must be 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200")},
        {"--latency", numberIn(&ServerOptions::latencyMs, 0, 60000,
                               "must be a whole number of milliseconds from 0 to 60000")},
        {"--page-lines",
         numberIn(&ServerOptions::pageLines, 0, 10000, "must be a number from 0 to 10000")},
        {"--windows", oneOf(&ServerOptions::windows, windowCounts, "must be 2, 4, 6, 8 or 10")},
        {"--silent-after",
         numberIn(&ServerOptions::silentAfter, 0, maxNumber, "must be a number of 0 or more")},
        {"--endless-paging", numberIn(&ServerOptions::endlessPagingAfter, 0, maxNumber,
                                      "must be a number of 0 or more")},
        {"--replies", text(&ServerOptions::repliesPath)},
        {"--autosync-ms", numberIn(&ServerOptions::autosyncMs, -1, 600000,
                                   "must be -1 (never locks) or 0 to 600000")},
        {"--factory-reply", factoryReply()},
        {"--misbehave", misbehaviour()},
        {"--misbehave-from", text(&ServerOptions::misbehaveFrom)},
    }};
    return table;
}

// Applies one option and its value; returns the complaint, or nothing when good.
std::string apply(ServerOptions& options, std::string_view name, std::string_view value)
{
    const auto& table = optionTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const OptionEntry& e) { return e.name == name; });
    // An unknown name is refused before its value is looked at.
    if (entry == table.end())
        return "unknown option " + std::string(name) + " (try --help)";
    const std::string complaint = entry->set(options, value);
    // Puts the option's name before a complaint, e.g. "--windows must be 2, 4, 6, 8 or 10"; an
    // empty complaint passes through as success.
    return complaint.empty() ? complaint : std::string(name) + " " + complaint;
}

} // namespace

// Options apply left to right into one ServerOptions, so a repeated option keeps its last value;
// the first complaint ends the parse with error set.
std::optional<ServerOptions> ServerOptions::parse(std::span<const char* const> args,
                                                  std::string& error)
{
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Options without a value; either one is answered whatever else the line holds.
        if (arg == "--help" || arg == "--version") {
            options.help = arg == "--help";
            options.version = arg == "--version";
            // Returns at once, before the pty/tcp check; arguments before it were already applied,
            // and later ones are never read.
            return options;
        }
        std::string_view value;
        // Only an argument beginning with "--" splits, at its first '=', so "--log=a=b" gives the
        // value "a=b".
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        } else if (i + 1 < args.size()) {
            // Otherwise the next argument is the value whatever it looks like, so "--pty --tcp"
            // sets ptyPath to "--tcp"; a word without dashes reaches apply and is refused there as
            // unknown.
            value = args[++i];
        } else {
            // Only the last argument gets here: a lone option lacks its value, and a stray word is
            // named as not an option.
            error = std::string(arg) +
                    (arg.starts_with("--") ? " needs a value" : " is not an option (try --help)");
            return std::nullopt;
        }
        error = apply(options, arg, value);
        if (!error.empty())
            return std::nullopt;
    }
    // True when both or neither were given: an empty ptyPath and a tcpPort of 0, which --tcp can
    // never set, both mean not given.
    if (options.ptyPath.empty() == (options.tcpPort == 0)) {
        error = "give exactly one of --pty PATH and --tcp PORT";
        return std::nullopt;
    }
    return options;
}

// The help text; its ranges and choices restate the checks in optionTable and must change with
// them.
const char* ServerOptions::usage()
{
    return "Usage: quadrix-sim (--pty PATH | --tcp PORT) [options]\n"
           "Serves a simulated Quadrix video windowing processor.\n"
           "\n"
           "  --pty PATH          create a pseudo-terminal and a symbolic link PATH to it\n"
           "  --tcp PORT          listen on 127.0.0.1:PORT, one client at a time\n"
           "  --log FILE          write each command received, with milliseconds since start\n"
           "  --baud N            send and receive at most N/10 bytes a second (1200..115200)\n"
           "                      and report N to \"baud\"; on a --pty, a client whose own\n"
           "                      speed differs from the device's rate sends noise and gets\n"
           "                      garbage, and after \"baud r\" the line is held to r even\n"
           "                      without this option\n"
           "  --latency MS        answer MS milliseconds after each command (0..60000, default "
           "0)\n"
           "  --page-lines N      lines per page before \"----- MORE -----\" (default 20, 0 "
           "never)\n"
           "  --windows N         number of windows: 2, 4, 6, 8 or 10 (default 10)\n"
           "  --silent-after N    answer nothing after the N-th command\n"
           "  --endless-paging N  after the N-th command, page every answer for ever: each\n"
           "                      bare line feed prints its last page and the marker again\n"
           "  --replies FILE      fixed replies: command TAB reply (\\r \\n \\t \\\\ escapes)\n"
           "  --autosync-ms MS    after \"host auto\", lock on the reference MS milliseconds "
           "later;\n"
           "                      -1 never locks (default 3000)\n"
           "  --factory-reply R   how a restore of factory defaults ends, 5 s after \"yes\":\n"
           "                      prompt asks \"(y/n)\" and restarts on \"y\", banner restarts\n"
           "                      with the Halvex banner, none restarts silently (default\n"
           "                      prompt); the device then runs at 9600 baud\n"
           "  --misbehave MODE    from the first command of --misbehave-from on, answer as a\n"
           "                      failing device: silent (nothing, and nothing done), error\n"
           "                      (\"Error: busy\", nothing done), garbage (line noise), nan,\n"
           "                      huge or negative (every number of the answer replaced), or\n"
           "                      vanish (half the answer, then the line is gone for good)\n"
           "  --misbehave-from TEXT  the first command line (beginning with TEXT) answered so;\n"
           "                      without it, the first command\n"
           "  --help              show this text\n"
           "  --version           show the program's name and version\n";
}

} // namespace kivo::sim
