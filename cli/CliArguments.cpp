// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliArguments.h"

#include "cli/ActionTable.h"
#include "cli/Operands.h"

namespace kivo::cli {
namespace {

// The option is accepted both as two words (--wait 5) and joined (--wait=5).
constexpr std::string_view waitOption = "--wait";

// Reads --wait SECONDS (or --wait=SECONDS) at words[i], moving `i` past its value; false for
// any other word.
bool readWaitOption(const std::vector<std::string>& words, std::size_t& i, int& seconds,
                    std::string& error)
{
    const std::string& word = words[i];
    const bool joined = word.starts_with(std::string(waitOption) + "=");
    if (word != waitOption && !joined)
        return false;
    // In the two-word form `i` moves onto the value, so the caller's loop steps past it. For
    // example, with words "--wait" and "5", `i` ends on "5". When --wait is the last word, `i`
    // stays put and the value is empty, which readWholeNumber then turns into an error.
    const std::string value = joined ? word.substr(waitOption.size() + 1)
                                     : (i + 1 < words.size() ? words[++i] : std::string());
    // The value must be a whole number from 0 to longestWaitSeconds (3600). The function returns
    // true even when `error` is set, so the caller can tell a bad value apart from a word that is
    // not --wait.
    error = readWholeNumber(value, "--wait's number of seconds", 0, longestWaitSeconds, seconds);
    return true;
}

} // namespace

// The action list and the panel options come from their own tables, so this text follows them
// without being edited.
std::string usageText()
{
    return "Usage: kivo-cli [--port PORT] [--ini FILE] [--wait SECONDS] [--reconnect] ACTION\n\n" +
           actionsUsage() + "\nOptions:\n" + panelOptionsUsage +
           "  --wait SECONDS\n"
           "               wait up to SECONDS (0 to 3600) for a port another program holds;\n"
           "               without it such a run exits 1 at once\n" +
           "\nExit status: 0 done; 1 the Quadrix did not answer, refused a command (\"Error\"),\n"
           "said nothing that could be read or did not take a new layout; 2 bad arguments, a\n"
           "port that cannot be opened, or a request this Quadrix or ini file cannot carry out\n"
           "(a window it does not have, a user arrangement not stored, an arrangement with\n"
           "fewer than two windows on, a presentation not stored or with fewer than two shots\n"
           "to play, an ini file that cannot be read for presentations, a source or level\n"
           "the window's input cannot take, a command or a line of send's input it cannot\n"
           "send); 1 also when export cannot write its script, send cannot read its file,\n"
           "when output mode auto found no reference, when an output setting is empty or\n"
           "was not stored, deleted or switched to free-run, and when a source or level was\n"
           "not taken or could not be read back;\n"
           "129, 130, 143 stopped by SIGHUP, Ctrl-C or SIGTERM, after giving the Quadrix its\n"
           "echo back and saving the settings.\n";
}

// Each word is tried in order against help, version, "--", the panel and wait options, --json, the
// action name, and then operands. A word that fits none of these fails at once. --json is
// recognised only after the action and before "--". A second action name counts as an operand.
// With "chromakey --json red", the action is chromakey, json is set and the only operand is "red".
ParsedArguments parseArguments(const std::vector<std::string>& words)
{
    ParsedArguments parsed;
    CliArguments& arguments = parsed.arguments;
    arguments.words = words;
    const Action* action = nullptr;
    std::vector<std::string> operands;
    bool optionsEnded = false; // after "--" every word is the action or one of its operands
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        std::string error;
        if (!optionsEnded && (word == "--help" || word == "-h")) {
            arguments.options.help = true;
        } else if (!optionsEnded && word == "--version") {
            arguments.options.version = true;
        } else if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (readPanelOption(words, i, arguments.options, error) ||
                                     readWaitOption(words, i, arguments.waitSeconds, error))) {
            // A bad option value ends the parse at once, with the arguments read so far.
            if (!error.empty())
                return {arguments, error};
        } else if (!optionsEnded && action && word == "--json") {
            arguments.json = true;
        } else if (!action && findAction(word)) {
            action = findAction(word);
            arguments.action = word;
        } else if (action && action->parseOperands) {
            operands.push_back(word);
        } else {
            return {arguments, "unknown argument " + quoted(word) + " (see --help)"};
        }
    }
    // --help and --version skip the checks below, so a missing action or bad operands raise no
    // error. An unknown word seen earlier has already returned its error, though.
    if (arguments.options.help || arguments.options.version)
        return parsed;
    // Only the first check that fails is reported. Operands are parsed only when the action,
    // --json and --reconnect all pass.
    if (!action)
        parsed.error = noActionError();
    else if (arguments.json && !action->takesJson)
        parsed.error = jsonError();
    else if (arguments.options.reconnect && action->name != serveActionName)
        parsed.error = "--reconnect goes with serve only: a single run ends with its line";
    else if (action->parseOperands)
        parsed.error = action->parseOperands(arguments.action, operands, arguments);
    return parsed;
}

} // namespace kivo::cli
