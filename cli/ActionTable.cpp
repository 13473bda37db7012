// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ActionTable.h"

#include "cli/ChromaKeyAction.h"
#include "cli/CliArguments.h"
#include "cli/ConsoleActions.h"
#include "cli/ImageAction.h"
#include "cli/OwnerClient.h"
#include "cli/PresentationAction.h"
#include "cli/ScreenAction.h"
#include "cli/SerialAction.h"
#include "cli/ServeAction.h"
#include "cli/TimingAction.h"

#include <algorithm>
#include <ostream>

namespace kivo::cli {
namespace {

using Operands = std::vector<std::string>;

// The column where --help starts what a form does.
constexpr std::size_t summaryColumn = 20;

// Each family of actions reads its operands into its own part of the arguments and runs with it.

std::string parseSend(const std::string&, const Operands& operands, CliArguments& arguments)
{
    // send has one name, so the action is ignored; the operands go to the send parser, which fills
    // the arguments directly.
    return parseSendOperands(operands, arguments);
}

// send starts at StartUp::portAfterChecks, so runAction hands over a session it has not opened;
// c.session is non-null for every action but those that start with StartUp::none.
int runSend(ActionContext& c) { return sendCommands(*c.session, c.arguments, c.out, c.err); }

// status runs through reportStatus with the session and arguments, and prints only to out.
int runStatus(ActionContext& c) { return reportStatus(*c.session, c.arguments, c.out); }

// ports starts with StartUp::none, so its context has no session and it must not touch c.session.
int runPorts(ActionContext& c) { return listPorts(c.out); }

// serve gets nothing beyond the session and the two streams.
int runServe(ActionContext& c) { return serveLine(*c.session, c.out, c.err); }

// arrange, place and windows share this parser, so the action name tells it which form the
// operands follow; only arguments.screen is filled.
std::string parseScreen(const std::string& action, const Operands& operands,
                        CliArguments& arguments)
{
    return parseScreenRequest(action, operands, arguments.screen);
}

// The same action name picks what runScreenAction does, with the screen request and --json read
// from the arguments.
int runScreen(ActionContext& c)
{
    return runScreenAction(*c.session, c.arguments.action, c.arguments.screen, c.arguments.json,
                           c.out, c.err);
}

// presentations starts with StartUp::none: it works from the arguments alone and gets no session.
int runPresentations(ActionContext& c) { return listPresentations(c.arguments, c.out, c.err); }

// export and play share this parser, told apart by the action name; only arguments.presentation is
// filled.
std::string parsePresentation(const std::string& action, const Operands& operands,
                              CliArguments& arguments)
{
    return parsePresentationRequest(action, operands, arguments.presentation);
}

// The whole arguments go in, not only arguments.presentation.
int runPresentation(ActionContext& c)
{
    return runPresentationAction(*c.session, c.arguments, c.out, c.err);
}

// output and input share this parser and runTimingAction, with only arguments.timing filled.
std::string parseTiming(const std::string& action, const Operands& operands,
                        CliArguments& arguments)
{
    return parseTimingRequest(action, operands, arguments.timing);
}

int runTiming(ActionContext& c)
{
    return runTimingAction(*c.session, c.arguments.timing, c.arguments.json, c.out, c.err);
}

// chromakey has one name, so the action is ignored.
std::string parseChromaKey(const std::string&, const Operands& operands, CliArguments& arguments)
{
    return parseChromaKeyRequest(operands, arguments.chromaKey);
}

// Only the out stream is passed: this run reports nothing through err.
int runChromaKey(ActionContext& c)
{
    return runChromaKeyAction(*c.session, c.arguments.chromaKey, c.arguments.json, c.out);
}

// source and level share this parser and runImageAction, filling arguments.image.
std::string parseImage(const std::string& action, const Operands& operands, CliArguments& arguments)
{
    return parseImageRequest(action, operands, arguments.image);
}

int runImage(ActionContext& c)
{
    return runImageAction(*c.session, c.arguments.image, c.arguments.json, c.out, c.err);
}

// baud, factory-reset, frontpanel and find-rate all parse here into arguments.serial; the first
// three run through runSerial, find-rate through runFindRate.
std::string parseSerial(const std::string& action, const Operands& operands,
                        CliArguments& arguments)
{
    return parseSerialRequest(action, operands, arguments.serial);
}

// The action name tells runSerialAction which of baud, factory-reset or frontpanel to carry out.
int runSerial(ActionContext& c)
{
    return runSerialAction(*c.session, c.arguments.action, c.arguments.serial, c.arguments.json,
                           c.out);
}

// find-rate starts with StartUp::port: runAction opens the port at the saved rate and skips the
// bring-up, since that rate may be the wrong one.
int runFindRate(ActionContext& c) { return findRate(*c.session, c.arguments.json, c.out); }

// The forms' lines are broken where --help breaks them; a note is a paragraph of its own.
const std::vector<Action> table{
    {.name = "send",
     .forms = {{"send [--raw] COMMAND...",
                "send each command to the Quadrix and print its answer;\n"
                "--raw prints the reply whole, echo and prompt included"},
               {"send [--raw] -|--file FILE",
                "send the commands of standard input or of FILE, one a line,\n"
                "in order, as if each had been given on the command line"}},
     .notes = "send - and send --file read all the commands before the port is opened: blank\n"
              "lines are skipped and a carriage return before the line feed is dropped; a\n"
              "line with a control character or longer than 1024 characters is named and\n"
              "nothing is sent (exit 2), and so is a file that cannot be read (exit 1).",
     .startUp = StartUp::portAfterChecks,
     .parseOperands = parseSend,
     .run = runSend},
    {.name = "status",
     .forms = {{"status [--json]",
                "walk the Quadrix through the start-up queries and print what it has"}},
     .takesJson = true,
     .run = runStatus},
    {.name = "ports",
     .forms = {{"ports", "list this machine's serial ports, stable names first"}},
     .startUp = StartUp::none,
     .run = runPorts},
    {.name = serveActionName,
     .forms = {{"serve", "own the line: come up, then carry out the runs of kivo-cli\n"
                         "for this port that this user's other programs hand over,\n"
                         "one at a time, until stopped (Ctrl-C, SIGTERM)"}},
     .notes = "While a port has an owner, a run of kivo-cli for it hands its action over and\n"
              "prints what the owner's run printed, with the same exit status; status reports\n"
              "what the owner knows without asking the Quadrix again. serve prints \"serving\n"
              "PORT at SOCKET\" once it takes runs, and exits 1 when the line is lost; with\n"
              "--reconnect it tries the port again, 1, 2, 4 ... 30 s apart, and comes up\n"
              "again once the Quadrix answers (runs handed over meanwhile exit 1). A run\n"
              "for a port another program holds without serving it exits 1, or with --wait\n"
              "waits for it.",
     .run = runServe},
    {.name = "arrange",
     .forms = {{"arrange grid|centre|top-left|top-right|bottom-right|bottom-left [--json]",
                "lay the windows that are on out as the Arrange buttons do"},
               {"arrange user N [--json]",
                "recall user arrangement N (1 to 4) stored in the ini file"}},
     .notes = "arrange, place and windows start as status does, read the new layout back from\n"
              "the Quadrix, then print one line per window that is on, in output pixels:\n"
              "  window N: LEFT TOP WIDTH HEIGHT\n"
              "place also prints the window it placed while off, ending its line with \"(off)\".\n"
              "With --json every action that reports prints one line of JSON instead, under\n"
              "the names status --json uses, and play a line of JSON per shot on stdout\n"
              "instead of its lines on stderr (see docs/json.md).",
     .takesJson = true,
     .parseOperands = parseScreen,
     .run = runScreen},
    {.name = "place",
     .forms = {{"place N LEFT TOP WIDTH HEIGHT [--json]",
                "put window N at this rectangle of the output, in pixels"}},
     .takesJson = true,
     .parseOperands = parseScreen,
     .run = runScreen},
    {.name = "windows",
     .forms = {{"windows on|off N... [--json]",
                "switch windows on or off, as their check boxes do"}},
     .takesJson = true,
     .parseOperands = parseScreen,
     .run = runScreen},
    {.name = "presentations",
     .forms = {{"presentations [--json]",
                "list the presentations stored in the ini file with their shots;\n"
                "opens no port"}},
     .startUp = StartUp::none,
     .takesJson = true,
     .run = runPresentations},
    {.name = "export",
     .forms = {{"export NAME [--output FILE] [--json]",
                "write presentation NAME as a Quadrix command script, by\n"
                "default to NAME.txt in the working directory"}},
     .notes = "export and play start as status does; export prints the path of the script it\n"
              "wrote, play one line per shot on stderr as it is shown. Ctrl-C (or SIGTERM)\n"
              "stops play once the shot on its way is sent, and the panel shuts down in order.",
     .startUp = StartUp::bringUpAfterChecks,
     .takesJson = true,
     .parseOperands = parsePresentation,
     .run = runPresentation},
    {.name = "play",
     .forms = {{"play NAME [--loop] [--from SHOT] [--json]",
                "play presentation NAME on the Quadrix from shot SHOT (1),\n"
                "each shot held for its time; without --loop it ends once the\n"
                "last shot has been held, with --loop it runs until Ctrl-C"}},
     .startUp = StartUp::bringUpAfterChecks,
     .takesJson = true,
     .parseOperands = parsePresentation,
     .run = runPresentation},
    {.name = "output",
     .forms = {{"output recall N [--json]", "give the output stored setting N (1 to 27)"},
               {"output save N NAME [--json]",
                "store the output timing as user setting N (1 to 10) named\n"
                "NAME (up to 17 characters), over one stored there"},
               {"output delete N [--json]", "delete user setting N (1 to 10)"},
               {"output mode free|auto [--json]",
                "switch the output to free-run, or to autosync and wait up to\n"
                "15 s for it to lock on the reference (else back to free-run)"}},
     .notes = "output and input start as status does. output answers the Quadrix Output\n"
              "page's questions (overwrite, delete, change of mode) with yes: the command is\n"
              "the answer. output save and delete read the list back to check the Quadrix\n"
              "took them. output prints the output mode and the output timing the Quadrix\n"
              "then reports, input the window's input timing. chromakey prints the mode and\n"
              "the six limits in mV (red, green, blue; minimum then maximum).",
     .takesJson = true,
     .parseOperands = parseTiming,
     .run = runTiming},
    {.name = "input",
     .forms = {{"input recall WINDOW N [--with-levels] [--json]",
                "give RGB window WINDOW stored input setting N (1 to 50), and\n"
                "with --with-levels the picture levels stored with it"}},
     .takesJson = true,
     .parseOperands = parseTiming,
     .run = runTiming},
    {.name = "chromakey",
     .forms = {{"chromakey on|off [--json]", "chroma key mode, or insert mode"},
               {"chromakey white|cyan|magenta|yellow|red|green|blue|black [--json]",
                "set the six chroma key limits to a colour preset"}},
     .takesJson = true,
     .parseOperands = parseChromaKey,
     .run = runChromaKey},
    {.name = "source",
     .forms = {{"source WINDOW LEFT TOP WIDTH HEIGHT [--json]",
                "show this part of window WINDOW's input picture, in input\n"
                "pixels, as the Source Rectangle box does (cut at the input's\n"
                "edges)"}},
     .notes = "source and level start as status does, read the window's source or levels back\n"
              "from the Quadrix and print what it holds: \"window N source: L T W H\" or\n"
              "\"window N LEVEL: VALUE\". hue applies to video windows up to 640 wide only,\n"
              "saturation to video windows only.",
     .takesJson = true,
     .parseOperands = parseImage,
     .run = runImage},
    {.name = "level",
     .forms = {{"level WINDOW brightness|contrast|saturation|hue|gamma VALUE [--json]",
                "set a picture level of window WINDOW as its Image Controls\n"
                "edit does (brightness -500..500, contrast 0..182 or 88..118\n"
                "for RGB, saturation 0..199, hue -180..180, gamma 0.5..2.0)"}},
     .takesJson = true,
     .parseOperands = parseImage,
     .run = runImage},
    {.name = "baud",
     .forms = {{"baud N [--json]", "change the Quadrix's rate to N (1200, 2400, 4800, 9600,\n"
                                   "19200, 38400, 57600 or 115200) and follow it: the port is\n"
                                   "opened again at N, the panel comes up there, and N is saved\n"
                                   "in the ini file"}},
     .notes = "baud, factory-reset and frontpanel start as status does and use the Serial Port\n"
              "page's own code; its questions count as answered yes. baud exits 1 when the\n"
              "Quadrix refuses the rate, is not found at it or does not report it, or when\n"
              "the ini file cannot keep it (the old rate stays saved otherwise); factory-reset\n"
              "when the Quadrix refuses (nothing is changed) or never said it had restarted\n"
              "(the panel still comes up again at 9600 baud). find-rate opens the port without\n"
              "a bring-up at the saved rate, and exits 1 when no rate is answered in words.",
     .takesJson = true,
     .parseOperands = parseSerial,
     .run = runSerial},
    {.name = "factory-reset",
     .forms = {{"factory-reset --yes [--json]",
                "restore the Quadrix's factory defaults (every user setting\n"
                "is erased), watch it for up to 37 s until it restarts, then\n"
                "come up again at 9600 baud, saved in the ini file"}},
     .takesJson = true,
     .parseOperands = parseSerial,
     .run = runSerial},
    {.name = "frontpanel",
     .forms = {{"frontpanel lock|unlock [--json]", "lock or unlock the Quadrix's front panel"}},
     .takesJson = true,
     .parseOperands = parseSerial,
     .run = runSerial},
    // The saved rate may be what is wrong: the search starts without a bring-up.
    {.name = "find-rate",
     .forms = {{"find-rate [--json]",
                "find the rate the Quadrix runs at: try the eight rates,\n"
                "fastest first, with one \"baud\" query each, come up at the\n"
                "first one answered in words, save it and print it"}},
     .startUp = StartUp::port,
     .takesJson = true,
     .parseOperands = parseSerial,
     .run = runFindRate},
};

// Indents every line after the first to the summary column.
std::string indented(std::string_view text)
{
    // Copies the text, following each line feed with summaryColumn blanks so continuation lines
    // sit under the summary's first: "a\nb" becomes "a\n", twenty blanks, then "b".
    std::string lines;
    for (const char c : text) {
        lines += c;
        if (c == '\n')
            lines.append(summaryColumn, ' ');
    }
    return lines;
}

// "a, b or c", or "a and b" with `last` "and".
std::string listOf(const std::vector<std::string_view>& names, std::string_view last)
{
    // A comma goes before every name but the first and last, and the last follows `last` between
    // blanks: {a, b, c} with "or" gives "a, b or c"; one name stands alone and none gives an empty
    // string.
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
        list += names[i];
    }
    return list;
}

// Names come in table order, which is also the order --help lists the actions.
std::vector<std::string_view> namesWhere(bool (*wanted)(const Action&))
{
    std::vector<std::string_view> names;
    for (const Action& action : table)
        if (wanted(action))
            names.push_back(action.name);
    return names;
}

} // namespace

// The span views the file-level table, so it stays valid for the program's whole run.
std::span<const Action> actions() { return table; }

// A linear search for an exact name; the first match is returned, and nullptr when no action has
// that name.
const Action* findAction(std::string_view name)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const Action& action) { return action.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// Builds the Actions section: each form's usage indented by two, its summary at summaryColumn,
// then every action's notes after all the forms. With summaryColumn 20, shortUsage is 16: "ports"
// (5 characters) gets 13 blanks, reaching column 20; "status [--json]" (15) gets 3; a 16-character
// usage leaves exactly two; anything longer puts the summary on the next line, indented 20.
std::string actionsUsage()
{
    // A usage short enough leaves two blanks before its summary; a longer one has it below.
    const std::size_t shortUsage = summaryColumn - 4;
    std::string usage = "Actions:\n";
    std::string notes;
    for (const Action& action : table) {
        for (const ActionForm& form : action.forms) {
            usage += "  " + std::string(form.usage);
            if (form.usage.size() <= shortUsage)
                usage.append(summaryColumn - 2 - form.usage.size(), ' ');
            else
                usage += '\n' + std::string(summaryColumn, ' ');
            // Summaries that run over several lines are indented the same way through indented.
            usage += indented(form.summary) + '\n';
        }
        // Notes are gathered apart, each after a blank line, so they follow the whole list of
        // forms instead of breaking it.
        if (!action.notes.empty())
            notes += '\n' + std::string(action.notes) + '\n';
    }
    return usage + notes;
}

// Names every action in table order, joined with "or".
std::string noActionError()
{
    return "no action given: use " + listOf(namesWhere([](const Action&) { return true; }), "or") +
           " (see --help)";
}

// Names only the actions whose takesJson is set, joined with "and".
std::string jsonError()
{
    return "--json goes with " +
           listOf(namesWhere([](const Action& a) { return a.takesJson; }), "and") + " only";
}

// Opens the port for a run and, unless startUp is StartUp::port, brings the panel up; it returns
// exitDone when the run may go ahead and otherwise the status to exit with.
ExitStatus startPanel(CliSession& session, StartUp startUp)
{
    // The owner of a line came up once, before it took runs to carry out.
    if (session.serving())
        return exitDone;
    // A port another program holds is a device out of reach for now, not a bad request.
    if (!session.open())
        return session.panel().app().portInUse() ? exitNoReply : exitUsage;
    // StartUp::port stops after opening; any other start-up returns whatever the bring-up reports.
    return startUp == StartUp::port ? exitDone : session.bringUp();
}

// Runs one action in four steps: an action with StartUp::none runs at once without a session;
// otherwise the run is first offered to a line owner, whose status, when it gives one, is the
// result; failing that a CliSession is built, started here unless the action starts it itself
// after its own checks, and handed to the action.
int runAction(const Action& action, const CliArguments& arguments, std::ostream& out,
              std::ostream& err)
{
    if (action.startUp == StartUp::none) {
        // The null session marks a run that opens nothing.
        ActionContext context{arguments, nullptr, out, err};
        return action.run(context);
    }
    // Handing over comes before any session is built, so a run taken by an owner never opens the
    // port in this process.
    if (const std::optional<int> status = runThroughOwner(action, arguments, out, err))
        return *status;
    // The session is built from the arguments only after no owner took the run.
    CliSession session(arguments);
    // Actions marked AfterChecks start the panel from their own run, after their checks, so here
    // they get the session unopened.
    const bool runStartsPanel =
        action.startUp == StartUp::bringUpAfterChecks || action.startUp == StartUp::portAfterChecks;
    // Any status other than exitDone, such as a port in use or a failed bring-up, is returned
    // without running the action.
    if (!runStartsPanel)
        if (const ExitStatus status = startPanel(session, action.startUp); status != exitDone)
            return status;
    ActionContext context{arguments, &session, out, err};
    return action.run(context);
}

} // namespace kivo::cli
