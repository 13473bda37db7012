// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ActionTable.h"
#include "cli/CliArguments.h"
#include "cli/Json.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kivo::cli {
namespace {

// The exit status and the two streams of one action run.
struct ActionRun {
    int status;
    std::string out;
    std::string err;
};

// A timing's numbers in the order of the pages' rows.
std::string rowOf(const Json& timing)
{
    std::string row;
    // Keys are listed in the order the text report shows the columns; dump writes each value as
    // its JSON number.
    for (const char* key : {"HFP", "HS", "HBP", "HACT", "VFP", "VS", "VBP", "VACT", "HFREQ", "SYNC",
                            "HPOL", "VPOL", "IL"})
        row += " " + timing[key].dump();
    return row;
}

// The report lines an action prints, with runs of blanks as one, rebuilt from its JSON: a
// window's rectangle from its edges, a level from its one key beside "window", a timing's row
// from its numbers.
std::string textOf(const Json& json)
{
    // The report kind is chosen by which key it holds, tried in this order. Anything that has none
    // of these keys is read as a level report.
    if (json.contains("outputTiming"))
        return std::string(json["outputFreeRun"] ? "free-run:" : "autosync:") +
               " Current Output Timing" + rowOf(json["outputTiming"]) + "\n";
    if (json.contains("inputTiming"))
        return "Window " + json["window"].dump() + " Timing" + rowOf(json["inputTiming"]) + "\n";
    if (json.contains("limits")) {
        std::string text = json["chromaKeyOn"] ? "chroma key" : "insert";
        text += ", limits (mV):";
        for (const Json& limit : json["limits"])
            text += " " + limit.dump();
        return text + "\n";
    }
    // Turns right and bottom edges back into the width and height the text shows: left 10, right
    // 330 gives width 320, matching "place 3 10 20 320 240".
    const auto widthAndHeight = [](const Json& r) {
        const int left = r["left"];
        const int top = r["top"];
        const int right = r["right"];
        const int bottom = r["bottom"];
        return std::to_string(left) + " " + std::to_string(top) + " " +
               std::to_string(right - left) + " " + std::to_string(bottom - top);
    };
    if (json.contains("windows")) {
        std::string text;
        for (const Json& window : json["windows"])
            text += "window " + window["window"].dump() + ": " +
                    widthAndHeight(window["destRect"]) + (window["on"] ? "" : " (off)") + "\n";
        return text;
    }
    if (json.contains("sourceRect"))
        return "window " + json["window"].dump() +
               " source: " + widthAndHeight(json["sourceRect"]) + "\n";
    // Takes the second key, which relies on the report keeping "window" first and its one level
    // key right after it.
    const auto level = std::next(json.begin());
    return "window " + json["window"].dump() + " " + level.key() + ": " + level.value().dump() +
           "\n";
}

// std::unique with this predicate merges only neighbouring spaces, so "a   b" becomes "a b", while
// tabs and line feeds stay as they are.
std::string blanksAsOne(std::string text)
{
    text.erase(
        std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        text.end());
    return text;
}

// Each action that reports on the simulated Quadrix in this process, once as text and once as
// JSON, each on a device fresh from its start.
class JsonReport : public ::testing::TestWithParam<std::vector<std::string>> {
protected:
    // Puts the simulated port and an ini file in this fixture's folder in front of the words, so
    // the action never touches a real device or the user's ini. The text run and the JSON run of
    // one test share that folder.
    ActionRun run(std::vector<std::string> words)
    {
        words.insert(words.begin(), {"--port", "sim", "--ini", dir.file("Kivo.ini").string()});
        const ParsedArguments parsed = parseArguments(words);
        EXPECT_EQ(parsed.error, "");
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            runAction(*findAction(parsed.arguments.action), parsed.arguments, out, err);
        return {status, out.str(), err.str()};
    }

    test::TempDir dir;
};

TEST_P(JsonReport, SaysWhatTheTextSaysOnOneLine)
{
    const ActionRun text = run(GetParam());
    std::vector<std::string> words = GetParam();
    words.push_back("--json");
    const ActionRun json = run(words);
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(json.status, 0) << json.err;
    // The JSON must be a single line: its only line feed is the last byte, right after the closing
    // brace.
    ASSERT_TRUE(json.out.ends_with("}\n"));
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << json.out;
    EXPECT_EQ(textOf(Json::parse(json.out)), blanksAsOne(text.out)) << json.out;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, JsonReport,
    ::testing::Values(std::vector<std::string>{"arrange", "grid"},
                      std::vector<std::string>{"place", "3", "10", "20", "320", "240"},
                      std::vector<std::string>{"windows", "off", "3"},
                      std::vector<std::string>{"source", "3", "10", "20", "320", "240"},
                      std::vector<std::string>{"level", "3", "gamma", "1.5"},
                      std::vector<std::string>{"level", "1", "hue", "-20"},
                      std::vector<std::string>{"level", "2", "contrast", "110"},
                      std::vector<std::string>{"output", "recall", "12"},
                      std::vector<std::string>{"output", "save", "3", "STUDIO"},
                      std::vector<std::string>{"output", "mode", "free"},
                      std::vector<std::string>{"input", "recall", "2", "1"},
                      std::vector<std::string>{"chromakey", "cyan"},
                      std::vector<std::string>{"chromakey", "on"}),
    [](const auto& info) {
        // Builds the test name from the words joined with no separator, with each character that
        // is not alphanumeric turned into '_'; for example, "level 1 hue -20" gives
        // "level1hue_20".
        std::string name;
        for (const std::string& word : info.param)
            for (const char c : word)
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace kivo::cli
