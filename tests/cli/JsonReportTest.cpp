#include "cli/ActionTable.h"
#include "cli/CliArguments.h"
#include "cli/Json.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kivo::cli {
namespace {

struct ActionRun {
    int status;
    std::string out;
    std::string err;
};

// The report lines an action prints, rebuilt from its JSON: a window's rectangle from its
// edges, a level from its one key beside "window".
std::string textOf(const Json& json)
{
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
    const auto level = std::next(json.begin());
    return "window " + json["window"].dump() + " " + level.key() + ": " + level.value().dump() +
           "\n";
}

// Each action that reports on the simulated Quadrix in this process, once as text and once as
// JSON, each on a device fresh from its start.
class JsonReport : public ::testing::TestWithParam<std::vector<std::string>> {
protected:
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
    ASSERT_TRUE(json.out.ends_with("}\n"));
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << json.out;
    EXPECT_EQ(textOf(Json::parse(json.out)), text.out) << json.out;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, JsonReport,
    ::testing::Values(std::vector<std::string>{"arrange", "grid"},
                      std::vector<std::string>{"place", "3", "10", "20", "320", "240"},
                      std::vector<std::string>{"windows", "off", "3"},
                      std::vector<std::string>{"source", "3", "10", "20", "320", "240"},
                      std::vector<std::string>{"level", "3", "gamma", "1.5"},
                      std::vector<std::string>{"level", "1", "hue", "-20"},
                      std::vector<std::string>{"level", "2", "contrast", "110"}),
    [](const auto& info) {
        std::string name;
        for (const std::string& word : info.param)
            for (const char c : word)
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace kivo::cli
