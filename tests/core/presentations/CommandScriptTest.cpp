// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/presentations/PresentationFixture.h"
#include "tests/support/TempDir.h"

#include "core/presentations/CommandScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kivo::test {
namespace {

// Tests the presentation command scripts. commandScript renders a presentation against the device
// mirror as text, scriptFileName turns a presentation name into a flat file name or none, and
// writeCommandScript writes the text and returns an error text, empty on success. fileText reads a
// file's bytes unchanged, so the "\r\r\n" line ends are compared exactly as written. The cases
// cover the expected Show.txt output, cleaned-up names, a read-only file, symlinks at the name and
// a folder that does not exist.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CommandScriptTest : public PresentationFixture {};

TEST_F(CommandScriptTest, TwoShotsOfOneWindowEachGiveTenLines)
{
    const std::string expected =
        fileText(std::filesystem::path(KIVO_PRESENTATION_DATA) / "Show.txt");
    // Guards against an empty data file making an empty script pass.
    ASSERT_FALSE(expected.empty());
    const DeviceMirror before = mirror();
    EXPECT_EQ(commandScript(presentation("Show", 2), mirror()), expected);
    // Nothing is sent, and the mirror is left as it was.
    EXPECT_TRUE(sent().empty());
    // Rendering reads the mirror and leaves the window priorities as they were.
    EXPECT_EQ(mirror().window(2).priority, before.window(2).priority);
}

TEST_F(CommandScriptTest, FileNamesStayInsideTheWorkingDirectory)
{
    // Traced: a leading dot and every slash or tab become "_", so "../evil" gives "_._evil.txt"
    // with its second dot kept. An empty name gives no file at all.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"Show", "Show.txt"},       {"../evil", "_._evil.txt"},    {"a/b", "a_b.txt"},
        {".hidden", "_hidden.txt"}, {"tab\there", "tab_here.txt"}, {"", std::nullopt},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(scriptFileName(name), file) << name;
    const auto longName = scriptFileName(std::string(300, 'x'));
    ASSERT_TRUE(longName);
    // 300 characters are cut so that the whole name, extension included, is 255 characters.
    EXPECT_EQ(longName->size(), 255u);
}

TEST_F(CommandScriptTest, EachNameWritesOneVisibleFileInTheFolder)
{
    TempDir folder;
    for (const char* name : {"../evil", "a/b", ".hidden"}) {
        const auto file = scriptFileName(name);
        ASSERT_TRUE(file);
        EXPECT_EQ(writeCommandScript(folder.path() / *file, "sleep 800\r\r\n"), "");
    }
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    // Exactly three files, all inside the folder and none starting with a dot.
    EXPECT_EQ(written, (std::vector<std::string>{"_._evil.txt", "_hidden.txt", "a_b.txt"}));
}

TEST_F(CommandScriptTest, AFailedWriteSaysWhyAndLeavesTheOldScript)
{
    TempDir folder;
    const auto path = folder.path() / "Show.txt";
    ASSERT_EQ(writeCommandScript(path, "old\r\r\n"), "");
    // Read-only for the owner: the second write fails with an error that names the path, and the
    // old text stays.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_NE(writeCommandScript(path, "new\r\r\n").find(path.string()), std::string::npos);
    EXPECT_EQ(fileText(path), "old\r\r\n");
    // A folder that is a file cannot hold the script.
    EXPECT_NE(writeCommandScript(path / "y.txt", "z"), "");
}

TEST_F(CommandScriptTest, ALinkAtTheNameIsReplacedNotWrittenThrough)
{
    TempDir folder;
    TempDir elsewhere;
    elsewhere.write("target.txt", "keep");
    for (const auto& pointsAt :
         {elsewhere.file("target.txt"), elsewhere.file("missing.txt"), elsewhere.path()}) {
        const auto link = folder.path() / "Show.txt";
        std::filesystem::remove(link);
        std::filesystem::create_symlink(pointsAt, link);
        EXPECT_EQ(writeCommandScript(link, "sleep 800\r\r\n"), "") << pointsAt;
        EXPECT_FALSE(std::filesystem::is_symlink(link)) << pointsAt;
        EXPECT_EQ(fileText(link), "sleep 800\r\r\n") << pointsAt;
    }
    // The target's text is unchanged, and the missing target is never created.
    EXPECT_EQ(elsewhere.read("target.txt"), "keep");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("missing.txt")));
}

TEST_F(CommandScriptTest, AFolderThatDoesNotExistIsRefusedNotMade)
{
    TempDir folder;
    const auto path = folder.path() / "no" / "such" / "Show.txt";
    const std::string error = writeCommandScript(path, "sleep 800\r\r\n");
    // The error names the deepest missing folder, and no folder is created on the way.
    EXPECT_NE(error.find("no folder " + (folder.path() / "no" / "such").string()),
              std::string::npos)
        << error;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no"));
}

} // namespace
} // namespace kivo::test
