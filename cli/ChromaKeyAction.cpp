// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChromaKeyAction.h"

#include "cli/CliSession.h"
#include "cli/Json.h"
#include "cli/Operands.h"

#include <array>
#include <ostream>

namespace kivo::cli {
namespace {

// Any operand other than on or off is looked up in this table. A word that is not found leaves the
// request's preset empty, and the parse then returns the choices line.
constexpr std::array<Keyword<ChromaPreset>, 8> presetNames{{{"white", ChromaPreset::white},
                                                            {"cyan", ChromaPreset::cyan},
                                                            {"magenta", ChromaPreset::magenta},
                                                            {"yellow", ChromaPreset::yellow},
                                                            {"red", ChromaPreset::red},
                                                            {"green", ChromaPreset::green},
                                                            {"blue", ChromaPreset::blue},
                                                            {"black", ChromaPreset::black}}};

// This is the error line for a wrong number of operands and for a word that is neither on, off nor
// a preset.
constexpr const char* choices =
    "chromakey takes on, off (insert), or a preset: white, cyan, magenta, yellow, red, green, "
    "blue or black";

// The limits under their names, in the order the dialog's trackbars have them.
constexpr std::array<const char*, chromaLimitCount> limitNames{"redMin",   "redMax",  "greenMin",
                                                               "greenMax", "blueMin", "blueMax"};

// The limits are read in the order of limitNames, so each JSON key and each text number stand for
// the same trackbar. In text, chroma key mode with limits 100 200 300 400 500 600 gives "chroma
// key, limits (mV): 100 200 300 400 500 600" and a line feed.
std::string chromaKeyReport(const ChromaKeyControl& control, bool json)
{
    const auto& values = control.limits().values;
    if (json) {
        Json limits;
        for (std::size_t i = 0; i < values.size(); ++i)
            limits[limitNames[i]] = values[i];
        // The JSON line holds two keys: chromaKeyOn, and limits as an object keyed redMin to
        // blueMax.
        return jsonLine({{"chromaKeyOn", control.chromaKeyOn()}, {"limits", std::move(limits)}});
    }
    std::string text =
        std::string(control.chromaKeyOn() ? "chroma key" : "insert") + ", limits (mV):";
    for (const int limit : values)
        text += ' ' + std::to_string(limit);
    return text + '\n';
}

} // namespace

// Exactly one operand is taken. The words on and off set only chromaKeyOn; any other word sets
// only preset. A single parse therefore fills at most one of the two.
std::string parseChromaKeyRequest(const std::vector<std::string>& operands,
                                  ChromaKeyRequest& request)
{
    if (operands.size() != 1)
        return choices;
    const std::string& word = operands.front();
    if (word == "on" || word == "off") {
        request.chromaKeyOn = word == "on";
        return {};
    }
    request.preset = lookUp(presetNames, word);
    return request.preset ? std::string() : choices;
}

int runChromaKeyAction(CliSession& session, const ChromaKeyRequest& request, bool json,
                       std::ostream& out)
{
    // The control is initialised before either change is tried. A change that fails ends the run
    // with exitNoReply and prints no report. The state is printed only when every change asked for
    // went through.
    PanelSession& panel = session.panel();
    ChromaKeyControl& control = panel.chromaKey();
    control.initialise();
    // The control has told why when the Quadrix did not take the change.
    if (request.chromaKeyOn && !control.setChromaKey(*request.chromaKeyOn))
        return exitNoReply;
    if (request.preset && !control.applyPreset(*request.preset))
        return exitNoReply;
    out << chromaKeyReport(control, json);
    return exitDone;
}

} // namespace kivo::cli
